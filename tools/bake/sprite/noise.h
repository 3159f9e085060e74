#pragma once

#include <cstdint>
#include <glm/vec2.hpp>

namespace bake {

/// A number from 0 to 1 that depends only on the arguments.
float RandomAt(glm::ivec2 cell, uint32_t seed);

/// Cloudy noise from 0 to 1. It repeats when `position` changes by 1, and has `cells` large features
/// in that distance.
float Clouds(glm::vec2 position, glm::ivec2 cells, uint32_t seed);

}  // namespace bake
