#pragma once

#include <array>
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>
#include <vector>

namespace bake {

/// sRGB with straight alpha, 0 to 1.
using Colour = glm::vec4;

constexpr int kToneCount = 5;
constexpr int kBaseTone = 2;
using Ramp = std::array<Colour, kToneCount>;

/// A pixel remembers the ramp it came from, so that later shadows and recolouring stay in the palette.
struct Pixel {
  Colour colour{0};
  const Ramp* ramp = nullptr;
  int tone = 0;

  static Pixel FromRamp(const Ramp& ramp, int tone);
  /// Lighter or darker by whole tones.
  Pixel Shifted(int tones) const;
};

enum class Blend { Over, Inside, Behind, Add };

/// Lays `source` on `target` with the given share of its opacity.
void Compose(Pixel& target, const Pixel& source, float opacity, Blend blend);

/// A picture while it is being drawn. Rows run from the top.
struct Canvas {
  explicit Canvas(glm::ivec2 size) : size(size), pixels(size.x * size.y) {}

  bool Contains(glm::ivec2 at) const { return at.x >= 0 && at.y >= 0 && at.x < size.x && at.y < size.y; }
  Pixel& operator[](glm::ivec2 at) { return pixels[at.y * size.x + at.x]; }
  const Pixel& operator[](glm::ivec2 at) const { return pixels[at.y * size.x + at.x]; }

  /// `radius` is in texels.
  void Blur(float radius, bool wraps);

  glm::ivec2 size;
  std::vector<Pixel> pixels;
};

inline Colour Premultiplied(Colour c) { return {c.r * c.a, c.g * c.a, c.b * c.a, c.a}; }
inline Colour Straight(Colour c) {
  return c.a > 0 ? Colour(c.r / c.a, c.g / c.a, c.b / c.a, c.a) : Colour(0);
}

}  // namespace bake
