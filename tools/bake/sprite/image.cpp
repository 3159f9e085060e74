/*
 * Turns a canvas into 8-bit texels and those into PNG bytes. The conversion first rounds every
 * pixel, then spreads visible colours outwards into the empty texels, whose alpha stays 0.
 */
#include "bake/sprite/image.h"

#include <stb_image_write.h>

#include <glm/common.hpp>
#include <stdexcept>

namespace bake {

Image::Image(const Canvas& canvas) : Image(canvas.size) {
  std::vector<bool> coloured(texels.size());
  std::vector<glm::ivec2> queue;
  for (int i = 0; i < std::ssize(texels); ++i) {
    // Adding a half rounds to nearest: 0.5 becomes 128. Emptiness is judged after rounding, so a
    // very faint pixel counts as empty too.
    texels[i] = Texel(glm::clamp(canvas.pixels[i].colour, 0.f, 1.f) * 255.f + 0.5f);
    coloured[i] = texels[i].a > 0;
    if (coloured[i]) queue.emplace_back(i % size.x, i / size.x);
  }
  for (size_t next = 0; next < queue.size(); ++next) {
    // Copied, since `push_back` below may move the queue's storage.
    const glm::ivec2 from = queue[next];
    for (const glm::ivec2& step : {glm::ivec2(1, 0), {-1, 0}, {0, 1}, {0, -1}}) {
      const glm::ivec2 to = from + step;
      if (!canvas.Contains(to) || coloured[to.y * size.x + to.x]) continue;
      // Marked on queueing, so each texel is queued once and takes its colour from a visible texel
      // the fewest steps away.
      coloured[to.y * size.x + to.x] = true;
      (*this)[to] = (*this)[from];
      (*this)[to].a = 0;
      queue.push_back(to);
    }
  }
}

std::string Image::EncodePng() const {
  // Trying every row filter and searching hard for matches would take most of the bake's time.
  [[maybe_unused]] static const bool configured = [] {
    // These are global settings of stb, so they hold for other PNGs the process writes through it.
    stbi_write_force_png_filter = 0;
    stbi_write_png_compression_level = 5;
    return true;
  }();
  std::string png;
  const auto append = [](void* context, void* bytes, int count) {
    static_cast<std::string*>(context)->append(static_cast<const char*>(bytes), count);
  };
  // A stride of 0 means that rows follow each other without padding.
  if (!stbi_write_png_to_func(append, &png, size.x, size.y, 4, texels.data(), 0)) {
    throw std::runtime_error("cannot encode an image");
  }
  return png;
}

}  // namespace bake
