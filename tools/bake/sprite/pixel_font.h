#pragma once

#include <glm/vec2.hpp>
#include <string_view>
#include <vector>

namespace bake {

constexpr int kFontHeight = 5;

struct Lettering {
  std::vector<glm::ivec2> pixels;
  int width = 0;
};

/// Sets `text` in tiny capitals. Characters that the font lacks are blanks.
Lettering SetText(std::string_view text);

}  // namespace bake
