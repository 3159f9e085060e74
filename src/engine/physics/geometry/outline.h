#pragma once

#include <functional>
#include <vector>

#include "engine/physics/geometry/polygon.h"

namespace engine {

/// A simplified outline around each island of solid pixels, in pixels from the bottom left corner. Holes are
/// filled, and pixels that touch at a corner belong to one island.
std::vector<Polygon> TraceOutlines(int width, int height, const std::function<bool(int x, int y)>& isSolid);

}  // namespace engine
