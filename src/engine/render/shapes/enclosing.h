#pragma once

#include <span>

#include "engine/math/bounds.h"

namespace engine {

/// The smallest box around the points; the origin alone when there are none.
inline Bounds Enclosing(std::span<const Vec2> points) {
  if (points.empty()) return {};
  Bounds box{points.front(), points.front()};
  for (const Vec2& point : points) box.Encapsulate(point);
  return box;
}

}  // namespace engine
