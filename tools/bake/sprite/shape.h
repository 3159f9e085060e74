#pragma once

#include <functional>
#include <glm/vec2.hpp>

#include "bake/source.h"

namespace bake {

/// A region, in the pixels of the drawing.
struct Shape {
  glm::vec2 min{0}, max{0};
  /// To the edge; negative inside.
  std::function<float(glm::vec2)> distance;
  /// Optional: the opacity at a point inside.
  std::function<float(glm::vec2)> density;
};

/// The shape that a statement describes, on a sprite of `size`. Fails on an unknown command.
Shape ReadShape(const Line& line, glm::vec2 size, bool smooth);

}  // namespace bake
