/*
 * Measures distances to line segments and builds convex hulls for the inline helpers and other
 * callers.
 */
#include "core/utils/geometry.h"

#include <algorithm>

#include "engine/reflect/describe.h"

namespace game {

STRUCT(LineSegment) {
  type.Saved(FIELDS(A, B));
  type.AsArray();
}

float Utils::SqrdDistanceFromPointToLineSegment(Vec2 point, Vec2 lineEnd1, Vec2 lineEnd2) {
  const Vec2 along = lineEnd2 - lineEnd1;
  const float lengthSquared = LengthSquared(along);
  // A segment of no length would divide by zero; t = 0 measures to its first end instead.
  const float t = lengthSquared == 0 ? 0 : Dot(point - lineEnd1, along) / lengthSquared;
  return DistanceSquared(point, Lerp(lineEnd1, lineEnd2, t));
}

int Utils::ComputeConvexHull(std::span<Vec2> points, std::vector<Vec2>& hull) {
  // Ties are broken by y, or a column of points could hide a corner.
  std::sort(points.begin(), points.end(), [](Vec2 a, Vec2 b) { return a.x != b.x ? a.x > b.x : a.y > b.y; });
  hull.clear();
  // Drops earlier points that would make a right turn or lie on a straight line, but never goes
  // below `kept` points.
  const auto extend = [&](Vec2 point, size_t kept) {
    while (hull.size() > kept && ccw(hull[hull.size() - 2], hull.back(), point) <= 0) hull.pop_back();
    hull.push_back(point);
  };
  for (Vec2 point : points) extend(point, 1);
  const size_t upperChain = hull.size();
  // Returns from left to right along the underside, without touching the upper chain. The corners
  // of a unit square give five entries, (1, 1) being first and last.
  for (int i = static_cast<int>(points.size()) - 2; i >= 0; --i) extend(points[i], upperChain);
  return static_cast<int>(hull.size());
}

}  // namespace game
