#pragma once

#include <cstdint>
#include <string>

#include "bake/sprite/canvas.h"

namespace bake {

/// A finished picture, with 8 bits to a channel. Rows run from the top.
struct Image {
  using Texel = glm::vec<4, uint8_t>;

  explicit Image(glm::ivec2 size, Texel fill = Texel(0)) : size(size), texels(size.x * size.y, fill) {}
  /// Empty texels take the colour of visible ones nearby, so that filtering draws no dark fringe.
  explicit Image(const Canvas& canvas);

  Texel& operator[](glm::ivec2 at) { return texels[at.y * size.x + at.x]; }
  const Texel& operator[](glm::ivec2 at) const { return texels[at.y * size.x + at.x]; }

  std::string EncodePng() const;

  glm::ivec2 size;
  std::vector<Texel> texels;
};

}  // namespace bake
