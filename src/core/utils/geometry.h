#pragma once

#include <span>
#include <vector>

#include "core/prelude.h"

namespace game {
namespace Utils {

/// `point` turned anticlockwise about `pivot`.
inline Vec2 Rotate(Vec2 point, float degrees, Vec2 pivot) { return pivot + Rotated(point - pivot, degrees); }
/// Points the object's x axis at `target`.
inline void LookAt2D(Ref<GameObject> object, Vec2 target) { object->SetRight(target - object->Position()); }

float SqrdDistanceFromPointToLineSegment(Vec2 point, Vec2 lineEnd1, Vec2 lineEnd2);
inline float DistanceFromPointToLineSegment(Vec2 point, Vec2 lineEnd1, Vec2 lineEnd2) {
  return std::sqrt(SqrdDistanceFromPointToLineSegment(point, lineEnd1, lineEnd2));
}

/// Positive when the way through the three points turns anticlockwise.
inline float ccw(Vec2 p1, Vec2 p2, Vec2 p3) { return Cross(p2 - p1, p3 - p1); }

/// Fills `hull` anticlockwise, ending on its first point again, and answers its length. Sorts `points`.
int ComputeConvexHull(std::span<Vec2> points, std::vector<Vec2>& hull);

/// The edges count as outside.
inline bool IsPointInsideBounds(const Bounds& bounds, Vec2 point) {
  return point.x > bounds.min.x && point.x < bounds.max.x && point.y > bounds.min.y && point.y < bounds.max.y;
}
inline bool ContainsExpanded(const Bounds& bounds, Vec2 point, float expansion) {
  return IsPointInsideBounds(bounds.Grown(expansion), point);
}

}  // namespace Utils

struct LineSegment {
  Vec2 A;
  Vec2 B;

  Vec2 GetPointAlong(float progress) const { return Lerp(A, B, progress); }
  Vec2 GetRandomPoint() const { return GetPointAlong(Random::Value()); }
  Vec2 GetMidpoint() const { return (A + B) * 0.5f; }
  float GetDistance(Vec2 point) const { return Utils::DistanceFromPointToLineSegment(point, A, B); }
  bool operator==(const LineSegment&) const = default;
};

}  // namespace game
