#pragma once

#include "engine/math/random.h"

namespace engine {

/// A number drawn evenly from between two. In content: `2` or `[1, 2]`.
struct FloatRange {
  FloatRange() = default;
  FloatRange(float value) : min(value), max(value) {}
  FloatRange(float min, float max) : min(min), max(max) {}

  float Lower() const { return min * scale; }
  float Upper() const { return max * scale; }
  float Pick(RandomStream& random) const { return random.Range(min, max) * scale; }

  /// Makes `upper` the upper end and keeps the proportion between the ends, even by way of 0.
  void ScaleTo(float upper) {
    if (max == 0) min = max = 1;
    scale = upper / max;
  }

  float min = 0;
  float max = 0;
  float scale = 1;
};

}  // namespace engine
