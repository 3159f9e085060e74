#pragma once

#include "engine/math/vector.h"

namespace engine {

/// An axis-aligned box.
struct Bounds {
  Vec2 min;
  Vec2 max;

  static Bounds FromCentre(Vec2 centre, Vec2 size) { return {centre - size * 0.5f, centre + size * 0.5f}; }
  static Bounds FromCorner(Vec2 min, Vec2 size) { return {min, min + size}; }
  /// The box with two opposite corners, in either order.
  static Bounds Between(Vec2 a, Vec2 b) { return {Min(a, b), Max(a, b)}; }

  Vec2 Centre() const { return (min + max) * 0.5f; }
  Vec2 Size() const { return max - min; }
  Vec2 Extents() const { return Size() * 0.5f; }

  /// Edges count as inside.
  bool Contains(Vec2 p) const { return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y; }
  bool Intersects(const Bounds& other) const {
    return min.x <= other.max.x && max.x >= other.min.x && min.y <= other.max.y && max.y >= other.min.y;
  }
  Vec2 ClosestPoint(Vec2 p) const { return Max(min, Min(max, p)); }

  /// This box with `margin` added on every side.
  Bounds Grown(float margin) const { return {min - margin, max + margin}; }
  void Encapsulate(Vec2 p) { *this = {Min(min, p), Max(max, p)}; }
  void Encapsulate(const Bounds& other) { *this = {Min(min, other.min), Max(max, other.max)}; }

  bool operator==(const Bounds&) const = default;
};

}  // namespace engine
