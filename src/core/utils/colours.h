#pragma once

#include "core/prelude.h"

namespace game::Utils {

/// How far from red a hue may be to be replaced in goreless mode.
inline constexpr float kGorelessFuzziness = 0.03f;

/// Orange for any colour whose hue (0..1) is within `fuzziness` of red, which includes the greys.
inline Color ChangeRedToOrange(Color colour, float fuzziness = kGorelessFuzziness) {
  constexpr Color kOrange{0.87f, 0.6f, 0.18f};
  const float hue = colour.ToHsv().x;
  return hue < fuzziness || 1 - hue < fuzziness ? kOrange : colour;
}

/// A channel as a byte, rounded down.
inline uint8_t br(Color colour) { return static_cast<uint8_t>(ToInt(colour.r * 255)); }
inline uint8_t bg(Color colour) { return static_cast<uint8_t>(ToInt(colour.g * 255)); }
inline uint8_t bb(Color colour) { return static_cast<uint8_t>(ToInt(colour.b * 255)); }

}  // namespace game::Utils
