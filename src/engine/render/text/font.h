#pragma once

#include <cstdint>
#include <span>

#include "engine/render/text/text_style.h"

/// The game's one typeface: Inter, with WenQuanYi Micro Hei for the characters it lacks. The files
/// are looked up in the system's font folders and read on first use. Main thread only.
namespace engine::font {

/// The extent of a line above and below its baseline, in ems, whichever face a glyph comes from.
constexpr float kAscent = 0.97f;
constexpr float kDescent = 0.24f;

struct Face;

/// One character in one weight and slant. Glyphs live for ever, so their address identifies them.
struct Glyph {
  Face* face = nullptr;  // null when no font is installed
  uint32_t index = 0;
  float advance = 0;  // ems
  bool embolden = false;
  bool slant = false;
  /// No face has the character: a placeholder box is drawn.
  bool missing = false;
};

/// Coverage from 0 to 255, the top row first.
struct Bitmap {
  int width = 0;
  int height = 0;
  /// From the pen to the top left corner, in pixels to the right and upwards.
  int left = 0;
  int top = 0;
  std::span<const uint8_t> pixels;
};

const Glyph& FindGlyph(char32_t character, FontWeight weight, bool italic);
/// What to add to `left`'s advance when `right` follows it, in ems.
float Kerning(const Glyph& left, const Glyph& right);
/// Draws a glyph with an em of `size` pixels, moved right by a fraction of a pixel. The pixels are
/// valid until the next call.
Bitmap Rasterize(const Glyph& glyph, float size, float shift);

}  // namespace engine::font
