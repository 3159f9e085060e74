/*
 * Samples a cubic Bezier curve at evenly spaced parameters and copies the points to the line
 * renderer. Initialise must run first, and again whenever Steps changes, because UpdateLine leaves
 * the curve alone while the point count differs.
 */
#include "weapons/oddities/smooth_line.h"

#include "engine/reflect/describe.h"
#include "engine/render/shapes/line_renderer.h"

namespace game {

STRUCT(SmoothLineControllerBehaviour::Node) {
  type.Authored(FIELDS(Transform, DirectionTarget, LocalDirection));
}

COMPONENT(SmoothLineControllerBehaviour) {
  type.Authored(FIELDS(LineRenderer, Length, Steps, AutoLength, From, To, AutoAdjustWidth));
}

Vec2 SmoothLineControllerBehaviour::Node::Direction() const {
  // Not normalised: a more distant target gives a longer vector and bends the curve more.
  if (DirectionTarget) return DirectionTarget->Position() - Transform->Position();
  return Transform->TransformDirection(LocalDirection);
}

void SmoothLineControllerBehaviour::Initialise() {
  vertices.resize(Max(Steps, 0));
  if (!LineRenderer) return;
  LineRenderer->positions.resize(vertices.size());
  baseWidth = LineRenderer->width;
}

Vec2 SmoothLineControllerBehaviour::GetBezierPoint(float t, Vec2 p0, Vec2 p1, Vec2 p2, Vec2 p3) {
  const float u = 1 - t;
  return p0 * (u * u * u) + p1 * (3 * u * u * t) + p2 * (3 * u * t * t) + p3 * (t * t * t);
}

void SmoothLineControllerBehaviour::UpdateLine() {
  const bool bothEnds = From.Transform && To.Transform;
  if (AutoLength && bothEnds) Length = Distance(From.Transform->Position(), To.Transform->Position());
  if (bothEnds && static_cast<int>(vertices.size()) == Steps) {
    // Ends (0, 0) and (4, 0) with unit directions facing each other and Length 4 put both control
    // points at (2, 0).
    const float h = Length * 0.5f;
    const Vec2 p0 = From.Transform->Position(), p3 = To.Transform->Position();
    const Vec2 p1 = p0 + From.Direction() * h, p2 = p3 + To.Direction() * h;
    // Eight steps divide by 7, so the last point lands on t = 1. A single step divides by 1
    // instead of 0.
    const float last = Max(Steps - 1, 1);
    for (int i = 0; i < Steps; ++i) vertices[i] = GetBezierPoint(i / last, p0, p1, p2, p3);
    if (LineRenderer) LineRenderer->positions = vertices;
  }
  if (AutoAdjustWidth && bothEnds && LineRenderer) {
    const Vec2 a = From.Transform->LocalScale(), b = To.Transform->LocalScale();
    // The smallest of the four scales wins: (2, 1) and (0.5, 3) halve the width. Starting from
    // baseWidth keeps repeated updates from compounding.
    LineRenderer->width = baseWidth * Min(Min(a.x, a.y), Min(b.x, b.y));
  }
}

}  // namespace game
