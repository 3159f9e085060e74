#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/color.h"

namespace engine {

/// One pixel, 0 to 255 in each channel.
struct Color32 {
  /// Clamps and rounds.
  static Color32 From(Color color);
  Color ToColor() const { return Color{float(r), float(g), float(b), float(a)} / 255; }
  bool operator==(const Color32&) const = default;

  uint8_t r = 0;
  uint8_t g = 0;
  uint8_t b = 0;
  uint8_t a = 0;
};

/// A picture in memory, with straight alpha. Rows run from the bottom up, as y does in the world.
struct Pixmap {
  Pixmap() = default;
  Pixmap(int width, int height, Color32 fill = {});

  /// Reads PNG or JPEG; nothing when the bytes are neither, or when the picture claims to be wider or
  /// higher than `largestSide` pixels, which is checked before anything is decoded: a small file from a
  /// stranger can claim a picture that fills the memory.
  static std::optional<Pixmap> Decode(std::string_view bytes, std::optional<int> largestSide = {});
  std::string EncodePng(bool withAlpha = true) const;

  Color32& At(int x, int y) { return pixels[static_cast<size_t>(y) * width + x]; }
  Color32 At(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }

  int width = 0;
  int height = 0;
  std::vector<Color32> pixels;
};

}  // namespace engine
