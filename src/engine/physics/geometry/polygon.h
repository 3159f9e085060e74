#pragma once

#include <span>
#include <vector>

#include "engine/math/vector.h"

namespace engine {

/// The corners of a closed outline, without the first repeated at the end.
using Polygon = std::vector<Vec2>;

/// Positive when the corners run counter-clockwise.
float SignedArea(std::span<const Vec2> polygon);

/// Cuts an outline of either winding into convex, counter-clockwise pieces of at most `maxCorners` corners.
/// An outline that crosses itself is covered roughly; one without area, or not finite, gives no pieces.
std::vector<Polygon> ConvexPieces(std::span<const Vec2> outline, size_t maxCorners);

}  // namespace engine
