#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/math/vector.h"

namespace engine {

/// Not premultiplied. Channels above 1 glow. In content: `[r, g, b]`, `[r, g, b, a]` or "#rrggbbaa".
struct Color {
  float r = 0;
  float g = 0;
  float b = 0;
  float a = 1;

  /// Hue, saturation and value are 0..1.
  static Color FromHsv(float hue, float saturation, float value);
  /// Reads 3, 4, 6 or 8 hexadecimal digits, with or without a leading "#".
  static std::optional<Color> FromHex(std::string_view text);

  Vec3 ToHsv() const;
  /// "RRGGBB" or "RRGGBBAA".
  std::string ToHex(bool withAlpha = false) const;
  constexpr Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }

  constexpr Color operator+(Color o) const { return {r + o.r, g + o.g, b + o.b, a + o.a}; }
  constexpr Color operator-(Color o) const { return {r - o.r, g - o.g, b - o.b, a - o.a}; }
  constexpr Color operator*(Color o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
  constexpr Color operator*(float k) const { return {r * k, g * k, b * k, a * k}; }
  constexpr Color operator/(float k) const { return {r / k, g / k, b / k, a / k}; }
  bool operator==(const Color&) const = default;
};

constexpr Color LerpUnclamped(Color from, Color to, float t) { return from + (to - from) * t; }
constexpr Color Lerp(Color from, Color to, float t) { return LerpUnclamped(from, to, Clamp01(t)); }

namespace colors {
inline constexpr Color kClear{0, 0, 0, 0};
inline constexpr Color kBlack{0, 0, 0};
inline constexpr Color kGrey{0.5f, 0.5f, 0.5f};
inline constexpr Color kWhite{1, 1, 1};
inline constexpr Color kRed{1, 0, 0};
inline constexpr Color kGreen{0, 1, 0};
inline constexpr Color kBlue{0, 0, 1};
inline constexpr Color kYellow{1, 0.92f, 0.016f};
inline constexpr Color kCyan{0, 1, 1};
inline constexpr Color kMagenta{1, 0, 1};
}  // namespace colors

}  // namespace engine
