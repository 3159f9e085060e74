/*
 * Converts colours to and from hue, saturation and value, and to and from hexadecimal text.
 */
#include "engine/math/color.h"

#include <fmt/format.h>

#include <charconv>

namespace engine {

Color Color::FromHsv(float hue, float saturation, float value) {
  const auto channel = [&](float offset) {
    // The channels follow one wave, each shifted along the hue circle. At full saturation and
    // value, hue 1/3 gives k = 1, 5 and 3, so red 0, green 1 and blue 0.
    const float k = Repeat(offset + hue * 6, 6);
    return value - value * saturation * Clamp01(Min(k, 4 - k));
  };
  return {channel(5), channel(3), channel(1)};
}

Vec3 Color::ToHsv() const {
  const float high = Max(r, Max(g, b));
  const float range = high - Min(r, Min(g, b));
  if (range <= 0 || high <= 0) return {0, 0, high};
  // Counts from the strongest channel: red 0, green 2, blue 4. Between magenta and red the result
  // is negative, and Repeat wraps it round.
  const float sixths = high == r ? (g - b) / range : high == g ? 2 + (b - r) / range : 4 + (r - g) / range;
  return {Repeat(sixths / 6, 1), range / high, high};
}

std::optional<Color> Color::FromHex(std::string_view text) {
  if (text.starts_with('#')) text.remove_prefix(1);
  if (text.size() != 3 && text.size() != 4 && text.size() != 6 && text.size() != 8) return std::nullopt;
  const size_t digits = text.size() < 6 ? 1 : 2;
  float channels[4] = {0, 0, 0, 1};
  for (size_t i = 0; i * digits < text.size(); ++i) {
    const char* first = text.data() + i * digits;
    unsigned value = 0;
    // Every digit must be consumed, so a pair such as 1G fails.
    if (std::from_chars(first, first + digits, value, 16).ptr != first + digits) return std::nullopt;
    // A single digit stands for itself doubled: 8 / 15 equals 0x88 / 255.
    channels[i] = static_cast<float>(value) / (digits == 1 ? 15 : 255);
  }
  return Color{channels[0], channels[1], channels[2], channels[3]};
}

std::string Color::ToHex(bool withAlpha) const {
  const auto byte = [](float channel) { return RoundToInt(Clamp01(channel) * 255); };
  const std::string hex = fmt::format("{:02X}{:02X}{:02X}{:02X}", byte(r), byte(g), byte(b), byte(a));
  return withAlpha ? hex : hex.substr(0, 6);
}

}  // namespace engine
