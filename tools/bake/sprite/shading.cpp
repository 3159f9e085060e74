#include "bake/sprite/shading.h"

#include <algorithm>
#include <glm/geometric.hpp>
#include <glm/vec3.hpp>

#include "bake/sprite/canvas.h"

namespace bake {
namespace {

using glm::ivec2;

struct Band {
  float end;
  int tone;
};

constexpr Band kCylinderBands[] = {{0.08f, 2}, {0.18f, 3}, {0.27f, 4}, {0.42f, 3},
                                   {0.74f, 2}, {0.94f, 1}, {1, 0}};
/// By how squarely the surface faces the light.
constexpr Band kBallBands[] = {{-0.1f, 0}, {0.38f, 1}, {0.8f, 2}, {0.965f, 3}, {1, 4}};

template <size_t N>
int ToneOf(const Band (&bands)[N], float value) {
  return std::find_if(bands, bands + N - 1, [&](const Band& band) { return value <= band.end; })->tone;
}

/// How far the texel lies through the shape in the direction `step`, from 0 to 1.
float Across(const Mask& mask, ivec2 at, ivec2 step) {
  int before = 0, after = 0;
  while (mask.Solid(at - step * (before + 1))) ++before;
  while (mask.Solid(at + step * (after + 1))) ++after;
  return (before + 0.5f) / (before + after + 1);
}

int BevelTone(const Mask& mask, ivec2 at) {
  const bool top = !mask.Solid(at - ivec2(0, 1));
  const bool left = !mask.Solid(at - ivec2(1, 0));
  if (top && left) return 4;
  if (top) return 3;
  if (!mask.Solid(at + ivec2(0, 1))) return 1;
  if (left) return 3;
  return mask.Solid(at + ivec2(1, 0)) ? kBaseTone : 1;
}

int BallTone(const Mask& mask, ivec2 at) {
  // The chords through a point of a sphere's outline give both slopes of its surface there.
  const glm::vec2 chord = glm::vec2(Across(mask, at, {1, 0}), Across(mask, at, {0, 1})) * 2.f - 1.f;
  const glm::vec2 slope = chord / glm::sqrt(1.f - chord * chord);
  const glm::vec3 light = glm::normalize(glm::vec3(-0.45f, -0.55f, 0.7f));
  return ToneOf(kBallBands, glm::dot(glm::normalize(glm::vec3(slope, 1)), light));
}

}  // namespace

int ToneAt(const Mask& mask, ivec2 at, Shading shading) {
  switch (shading) {
    case Shading::Bevel: return BevelTone(mask, at);
    case Shading::Inset: return 2 * kBaseTone - BevelTone(mask, at);
    case Shading::AlongX: return ToneOf(kCylinderBands, Across(mask, at, {0, 1}));
    case Shading::AlongY: return ToneOf(kCylinderBands, Across(mask, at, {1, 0}));
    case Shading::Ball: return BallTone(mask, at);
    case Shading::Flat: break;
  }
  return kBaseTone;
}

}  // namespace bake
