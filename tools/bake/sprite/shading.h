#pragma once

#include <vector>

#include "bake/sprite/placement.h"

namespace bake {

/// How much of each texel a shape covers.
class Mask {
 public:
  explicit Mask(Area area) : area(area), values((area.max.x - area.min.x) * (area.max.y - area.min.y)) {}

  float& operator[](glm::ivec2 at) { return values[Index(at)]; }
  /// Whether the texel is mostly covered; false anywhere outside the area.
  bool Solid(glm::ivec2 at) const {
    return at.x >= area.min.x && at.y >= area.min.y && at.x < area.max.x && at.y < area.max.y &&
           values[Index(at)] >= 0.5f;
  }

  const Area area;

 private:
  size_t Index(glm::ivec2 at) const {
    return (at.y - area.min.y) * (area.max.x - area.min.x) + at.x - area.min.x;
  }

  std::vector<float> values;
};

enum class Shading { Bevel, Inset, AlongX, AlongY, Ball, Flat };

/// The tone that light from the top left gives a texel of the shape.
int ToneAt(const Mask& mask, glm::ivec2 at, Shading shading);

}  // namespace bake
