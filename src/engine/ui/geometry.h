#pragma once

#include "engine/math/bounds.h"

namespace engine {

enum class Axis { Horizontal, Vertical };

/// The part of a vector that lies along an axis.
inline float& Along(Vec2& vector, Axis axis) { return axis == Axis::Horizontal ? vector.x : vector.y; }
inline float Along(const Vec2& vector, Axis axis) { return axis == Axis::Horizontal ? vector.x : vector.y; }

/// Room left inside each edge of a box. In content: `8`, `[horizontal, vertical]` or
/// `[left, top, right, bottom]`.
struct Insets {
  float left = 0;
  float top = 0;
  float right = 0;
  float bottom = 0;

  /// Both sides together.
  Vec2 Total() const { return {left + right, top + bottom}; }
  Bounds Shrink(const Bounds& box) const {
    return {box.min + Vec2(left, bottom), box.max - Vec2(right, top)};
  }
  bool operator==(const Insets&) const = default;
};

/// Where a rectangle is fastened to its parent, in shares of the parent from (0, 0) at the bottom left to
/// (1, 1) at the top right. Along an axis on which `min` and `max` differ it stretches with the parent.
/// In content: "Fill", "TopEdge" and the other edges, the name of an `Alignment`, `[x, y]` or
/// `[left, bottom, right, top]`.
struct Anchor {
  Vec2 min{0.5f};
  Vec2 max{0.5f};
  /// The point of the rectangle itself that its object stands at, and that it turns and grows around.
  Vec2 pivot{0.5f};

  /// These put the pivot on the matching point, so that a rectangle anchored to a corner lies within it.
  static Anchor At(Vec2 point) { return {point, point, point}; }
  static Anchor Between(Vec2 min, Vec2 max) { return {min, max, (min + max) * 0.5f}; }
  static Anchor Fill() { return Between({0, 0}, {1, 1}); }

  bool operator==(const Anchor&) const = default;
};

enum class Alignment { TopLeft, Top, TopRight, Left, Centre, Right, BottomLeft, Bottom, BottomRight };

/// The place in a box, from (0, 0) at the bottom left to (1, 1) at the top right.
inline Vec2 PointOf(Alignment alignment) {
  const int index = static_cast<int>(alignment);
  return Vec2(index % 3, 2 - index / 3) * 0.5f;
}

/// The room that something asks a layout for along one axis, in canvas units.
struct Extent {
  float min = 0;
  float preferred = 0;
  /// Its share of whatever is left when all have what they prefer.
  float flexible = 0;
};

}  // namespace engine
