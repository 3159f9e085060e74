/*
 * Converts pictures between encoded bytes and a Pixmap, with the stb libraries doing the coding.
 * Image files store the top row first and a Pixmap the bottom row first, so Decode and EncodePng
 * each turn the rows over, and a picture that passes through both comes out the same way up.
 */
#include "engine/render/pixmap.h"

#include <cstring>
#include <limits>
#include <memory>

#include <stb_image.h>
#include <stb_image_write.h>

namespace engine {

// Decode copies whole rows of RGBA bytes straight over Color32s, which works only while one has no
// padding.
static_assert(sizeof(Color32) == 4);

Color32 Color32::From(Color color) {
  // Clamping comes first because converting a float outside a byte's range is undefined. 0.999
  // gives 254.7, which rounds to 255, where cutting off would give 254.
  const auto byte = [](float channel) { return static_cast<uint8_t>(RoundToInt(Clamp01(channel) * 255)); };
  return {byte(color.r), byte(color.g), byte(color.b), byte(color.a)};
}

Pixmap::Pixmap(int width, int height, Color32 fill)
    : width(width), height(height), pixels(static_cast<size_t>(width) * height, fill) {}

std::optional<Pixmap> Pixmap::Decode(std::string_view bytes, std::optional<int> largestSide) {
  // stb takes the length as an int, so a longer input would wrap in the casts below.
  if (bytes.size() > static_cast<size_t>(std::numeric_limits<int>::max())) return std::nullopt;
  int width = 0, height = 0;
  if (largestSide) {
    // Reads only the header, so that the size is known before memory is taken for the pixels.
    const bool known = stbi_info_from_memory(reinterpret_cast<const stbi_uc*>(bytes.data()),
                                             static_cast<int>(bytes.size()), &width, &height, nullptr);
    if (!known || width > *largestSide || height > *largestSide) return std::nullopt;
  }
  // The 4 asks for RGBA whatever the file holds, which is what the copying below counts on. The
  // pointer's deleter gives the rows back to stb on every way out.
  const std::unique_ptr<stbi_uc, decltype(&stbi_image_free)> rows(
      stbi_load_from_memory(reinterpret_cast<const stbi_uc*>(bytes.data()), static_cast<int>(bytes.size()),
                            &width, &height, nullptr, 4),
      stbi_image_free);
  if (!rows) return std::nullopt;

  Pixmap pixmap(width, height);
  const size_t rowBytes = width * sizeof(Color32);
  for (int y = 0; y < height; ++y) {
    // With a height of 3, row 0 is copied from the file's row 2, row 1 from row 1 and row 2 from
    // row 0.
    std::memcpy(static_cast<void*>(&pixmap.At(0, y)), rows.get() + (height - 1 - y) * rowBytes, rowBytes);
  }
  return pixmap;
}

std::string Pixmap::EncodePng(bool withAlpha) const {
  const int channels = withAlpha ? 4 : 3;
  std::vector<uint8_t> rows;
  rows.reserve(pixels.size() * channels);
  for (int y = height - 1; y >= 0; --y) {
    for (int x = 0; x < width; ++x) {
      const Color32 pixel = At(x, y);
      rows.insert(rows.end(), {pixel.r, pixel.g, pixel.b});
      if (withAlpha) rows.push_back(pixel.a);
    }
  }

  std::string png;
  // stb may hand over the file in several pieces, so each is added to the string that `context`
  // points to.
  const auto append = [](void* context, void* data, int size) {
    static_cast<std::string*>(context)->append(static_cast<const char*>(data), size);
  };
  stbi_write_png_to_func(append, &png, width, height, channels, rows.data(), width * channels);
  return png;
}

}  // namespace engine
