#pragma once

#include "engine/math/bounds.h"

namespace engine {

/// A map of the plane, given by where it takes the two axes and the origin.
struct Affine {
  Vec2 x{1, 0};
  Vec2 y{0, 1};
  Vec2 origin;

  static Affine From(Vec2 position, float degrees, Vec2 scale = {1, 1}) {
    const Vec2 axis = degrees == 0 ? kRight : FromAngle(degrees);
    return {axis * scale.x, Perpendicular(axis) * scale.y, position};
  }

  Vec2 Vector(Vec2 v) const { return x * v.x + y * v.y; }
  Vec2 Point(Vec2 p) const { return origin + Vector(p); }
  /// The box around the image of `box`.
  Bounds Box(const Bounds& box) const {
    const Vec2 size = box.Size();
    return Bounds::FromCentre(Point(box.Centre()), Abs(x * size.x) + Abs(y * size.y));
  }

  /// A map that flattens the plane has no inverse, and gives the one that takes all to zero.
  Affine Inverse() const {
    const float determinant = Cross(x, y);
    const float k = determinant == 0 ? 0 : 1 / determinant;
    Affine inverse{{y.y * k, -x.y * k}, {-y.x * k, x.x * k}, {}};
    inverse.origin = -inverse.Vector(origin);
    return inverse;
  }

  /// Applies `inner` first.
  Affine operator*(const Affine& inner) const {
    return {Vector(inner.x), Vector(inner.y), Point(inner.origin)};
  }
  bool operator==(const Affine&) const = default;
};

}  // namespace engine
