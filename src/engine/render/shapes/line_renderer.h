#pragma once

#include <vector>

#include "engine/render/shapes/ribbon_renderer.h"

namespace engine {

/// A band through a list of points: ropes, beams, lightning.
class LineRenderer : public RibbonRenderer {
 public:
  std::vector<Vec2> positions{{0, 0}, {1, 0}};
  bool worldSpace = true;  // else the positions are in the object's space
  bool loop = false;

  Bounds WorldBounds() const override;
  void Draw(DrawList& list, const View& view) override;
};

}  // namespace engine
