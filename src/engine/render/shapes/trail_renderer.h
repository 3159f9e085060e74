#pragma once

#include <vector>

#include "engine/render/shapes/ribbon_renderer.h"

namespace engine {

/// A band along the way that the object has lately come. It starts at the object.
class TrailRenderer : public RibbonRenderer {
 public:
  float lifetime = 0.5f;     // seconds that a point stays
  float minDistance = 0.1f;  // units between points
  bool emitting = true;
  bool destroyWhenFaded = false;  // the object, as soon as there are no points

  /// Forgets the way so far. Call it after moving the object by a leap.
  void Clear();
  int PointCount() const { return static_cast<int>(path.size()); }

  void OnEnable() override;
  void OnAfterFrame() override;
  Bounds WorldBounds() const override;
  void Draw(DrawList& list, const View& view) override;

 private:
  void Extend();
  void Shorten();

  // Newest first.
  std::vector<Vec2> path;
  std::vector<float> ages;
  Vec2 lastPosition;
};

}  // namespace engine
