/*
 * Gathers strokes while a frame runs and draws them as lines and dots. Every shape ends in Add,
 * which first drops what is left of an earlier frame, so the strokes held are of one frame. The
 * first stroke marks the renderer as filled and switches on OnBeforeDraw, which switches itself
 * off again in a frame that brought none.
 */
#include "engine/render/shapes/sketch_renderer.h"

#include "engine/reflect/describe.h"
#include "engine/render/draw_list.h"
#include "engine/render/material.h"
#include "engine/render/view.h"
#include "engine/scene/time.h"

namespace engine {
namespace {

constexpr int kCircleSegments = 64;
constexpr int kDotCorners = 12;

void DrawDot(DrawList& list, Vec2 centre, float radius, Color color) {
  std::array<Vertex, kDotCorners> strip;
  // Corners from the two sides in turn make a strip of a convex shape.
  for (int i = 0; i < kDotCorners; ++i) {
    // The corners come in the order 0, 1, -1, 2, -2 and so on to -5, 6, each 30 degrees from its
    // neighbour on the circle.
    const int corner = i % 2 ? (i + 1) / 2 : -i / 2;
    strip[i].position = centre + FromAngle(360.f * static_cast<float>(corner) / kDotCorners) * radius;
    strip[i].color = color;
  }
  list.AddStrip(strip);
}

}  // namespace

COMPONENT(SketchRenderer) { type.Authored(FIELDS(widthsInPixels)); }

void SketchRenderer::Line(Vec2 from, Vec2 to, float width, Color color) {
  // A stroke with equal ends would be drawn as a dot.
  if (from != to) Add({from, to, width, color});
}

void SketchRenderer::Polygon(std::span<const Vec2> points, float width, Color color, bool closed) {
  for (size_t i = 1; i < points.size(); ++i) Line(points[i - 1], points[i], width, color);
  // With two points the closing line would cover the first one again.
  if (closed && points.size() > 2) Line(points.back(), points.front(), width, color);
}

void SketchRenderer::Circle(Vec2 centre, float radius, float width, Color color) {
  std::array<Vec2, kCircleSegments> points;
  for (int i = 0; i < kCircleSegments; ++i)
    points[i] = centre + FromAngle(360.f * static_cast<float>(i) / kCircleSegments) * radius;
  Polygon(points, width, color);
}

void SketchRenderer::Dot(Vec2 centre, float width, Color color) { Add({centre, centre, width, color}); }

void SketchRenderer::Add(const Stroke& stroke) {
  if (!IsFinite(stroke.from) || !IsFinite(stroke.to) || !(stroke.width > 0)) return;
  // This must come before the test for emptiness, or `extent` would go on growing from old
  // strokes.
  DropEarlierFrames();
  // A width in pixels has no size in the world until a view is known, so the box then holds the
  // bare positions.
  const Bounds box = Bounds::Between(stroke.from, stroke.to).Grown(widthsInPixels ? 0 : stroke.width / 2);
  if (strokes.empty()) {
    extent = box;
    SetEmpty(false);
    SetTicking(Phase::BeforeDraw, true);
  }
  extent.Encapsulate(box);
  strokes.push_back(stroke);
}

void SketchRenderer::DropEarlierFrames() {
  if (frame != Time::FrameCount()) strokes.clear();
  frame = Time::FrameCount();
}

void SketchRenderer::OnCreate() {
  Renderer::OnCreate();
  SetEmpty(strokes.empty());
}

void SketchRenderer::OnBeforeDraw() {
  DropEarlierFrames();
  if (!strokes.empty()) return;
  SetEmpty(true);
  SetTicking(Phase::BeforeDraw, false);
}

Bounds SketchRenderer::WorldBounds() const { return extent; }

void SketchRenderer::Draw(DrawList& list, const View& view) {
  const float pixel = 1 / view.pixelsPerUnit;
  list.SetBrush(material.Get(), nullptr, &values);
  for (const Stroke& stroke : strokes) {
    const float width = widthsInPixels ? stroke.width * pixel : stroke.width;
    // Tested for each view, with the width that this view gives.
    if (!view.bounds.Intersects(Bounds::Between(stroke.from, stroke.to).Grown(width))) continue;
    if (stroke.from == stroke.to)
      DrawDot(list, stroke.from, width / 2, stroke.color);
    else
      list.AddLine(stroke.from, stroke.to, width, stroke.color);
  }
}

}  // namespace engine
