#pragma once

#include <span>
#include <vector>

#include "engine/math/color.h"
#include "engine/render/renderer.h"

namespace engine {

/// Lines and dots that code gives anew in every frame, before the drawing: strands, grids, gizmos.
/// Positions are in the world; the object gives only the layer.
class SketchRenderer : public Renderer {
 public:
  bool widthsInPixels = false;  // of the screen; else world units

  void Line(Vec2 from, Vec2 to, float width, Color color);
  /// The outline through `points`.
  void Polygon(std::span<const Vec2> points, float width, Color color, bool closed = true);
  void Circle(Vec2 centre, float radius, float width, Color color);
  void Dot(Vec2 centre, float width, Color color);

  void OnCreate() override;
  void OnBeforeDraw() override;
  Bounds WorldBounds() const override;
  void Draw(DrawList& list, const View& view) override;

 private:
  /// A dot when both ends are the same.
  struct Stroke {
    Vec2 from;
    Vec2 to;
    float width;
    Color color;
  };

  void Add(const Stroke& stroke);
  void DropEarlierFrames();

  std::vector<Stroke> strokes;
  Bounds extent;
  int frame = 0;  // that the strokes are of
};

}  // namespace engine
