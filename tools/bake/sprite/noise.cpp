/*
 * Makes repeatable noise by hashing grid cells and blending between them, with no state kept
 * between calls.
 */
#include "bake/sprite/noise.h"

#include <algorithm>
#include <glm/common.hpp>

namespace bake {

float RandomAt(glm::ivec2 cell, uint32_t seed) {
  uint32_t bits = cell.x * 0x8da6b343u + cell.y * 0xd8163841u + (seed + 1) * 0xcb1ab31fu;
  bits = (bits ^ bits >> 16) * 0x7feb352du;
  bits = (bits ^ bits >> 15) * 0x846ca68bu;
  // A float holds 24 bits exactly, so the result stays below 1.
  return static_cast<float>(bits >> 8) / (1 << 24);
}

float Clouds(glm::vec2 position, glm::ivec2 cells, uint32_t seed) {
  constexpr int kOctaves = 4;
  // Summed octaves huddle round the middle; this spreads them over the range again.
  constexpr float kContrast = 0.95f;
  float sum = 0;
  float weight = 1;
  // Each octave has twice the cells and half the weight: 1, 0.5, 0.25, 0.125.
  for (int octave = 0; octave < kOctaves; ++octave, cells *= 2, weight /= 2) {
    const glm::vec2 point = glm::fract(position) * glm::vec2(cells);
    const glm::ivec2 cell(point);
    const glm::vec2 t = glm::smoothstep(0.f, 1.f, point - glm::vec2(cell));
    const auto at = [&](int x, int y) {
      // The remainder joins the last cell to the first, which makes the noise repeat.
      return RandomAt((cell + glm::ivec2(x, y)) % cells, seed * kOctaves + octave);
    };
    sum +=
        weight * (glm::mix(glm::mix(at(0, 0), at(1, 0), t.x), glm::mix(at(0, 1), at(1, 1), t.x), t.y) - 0.5f);
  }
  return std::clamp(0.5f + sum * kContrast, 0.f, 1.f);
}

}  // namespace bake
