#pragma once

#include <glm/mat2x2.hpp>
#include <glm/vec2.hpp>

#include "bake/source.h"

namespace bake {

/// A block of texels; `max` is one past the last.
struct Area {
  glm::ivec2 min, max;
};

/// An affine map from a shape's own coordinates to those of the sprite.
struct Placement {
  glm::mat2 linear{1};
  glm::vec2 offset{0};

  static Placement Moved(glm::vec2 by) { return {glm::mat2(1), by}; }
  static Placement Scaled(glm::vec2 factors, glm::vec2 about = glm::vec2(0));
  static Placement Turned(float degrees, glm::vec2 about);

  glm::vec2 operator()(glm::vec2 point) const { return linear * point + offset; }
  Placement Then(const Placement& next) const { return {next.linear * linear, next(offset)}; }
  Placement Inverse() const;
  /// The texels within `limit` that the placed rectangle may touch.
  Area Covered(glm::vec2 min, glm::vec2 max, Area limit) const;
};

/// `first`, and the copies of it that "repeat", "around" and "mirror" ask for on a sprite of `size`.
std::vector<Placement> ReadCopies(const Line& line, const Placement& first, glm::vec2 size);

}  // namespace bake
