/*
 * Mixes single pixels and softens whole pictures. Colours are stored straight, so `Over`,
 * `Behind`, `Add` and the blur sum premultiplied values and divide back by `Straight`. A pixel
 * that comes through unmixed keeps its ramp and tone; a mixed one holds a colour alone, and
 * `Shifted` then scales that colour.
 */
#include "bake/sprite/canvas.h"

#include <algorithm>
#include <cmath>
#include <glm/common.hpp>

namespace bake {

Pixel Pixel::FromRamp(const Ramp& ramp, int tone) {
  tone = std::clamp(tone, 0, kToneCount - 1);
  return {ramp[tone], &ramp, tone};
}

Pixel Pixel::Shifted(int tones) const {
  if (tones == 0) return *this;
  constexpr float kPlainToneRatio = 1.25f;
  // The ramp's ends hold: tone 4 shifted by 1 stays 4. Without a ramp, two tones up multiply by
  // 1.5625, alpha included, so alpha is put back below.
  Pixel shifted = ramp ? FromRamp(*ramp, tone + tones)
                       : Pixel{glm::min(colour * std::pow(kPlainToneRatio, static_cast<float>(tones)), 1.f)};
  shifted.colour.a = colour.a;
  return shifted;
}

void Compose(Pixel& target, const Pixel& source, float opacity, Blend blend) {
  Pixel top = source;
  top.colour.a *= opacity;
  const float alpha = top.colour.a;
  const float targetAlpha = target.colour.a;
  if (alpha <= 0) return;

  const auto over = [](const Pixel& upper, const Pixel& lower) -> Pixel {
    if (upper.colour.a >= 1 || lower.colour.a <= 0) return upper;
    if (upper.colour.a <= 0) return lower;
    return {Straight(Premultiplied(upper.colour) + Premultiplied(lower.colour) * (1 - upper.colour.a))};
  };
  switch (blend) {
    case Blend::Over: target = over(top, target); break;
    case Blend::Behind: target = over(target, top); break;
    case Blend::Inside:
      // The target's alpha is kept, so nothing appears where the target is empty.
      target = alpha >= 1 ? top : Pixel{glm::mix(target.colour, top.colour, alpha)};
      target.colour.a = targetAlpha;
      break;
    case Blend::Add:
      target = {Straight(glm::min(Premultiplied(target.colour) + Premultiplied(top.colour), 1.f))};
      break;
  }
}

void Canvas::Blur(float radius, bool wraps) {
  const int reach = static_cast<int>(std::ceil(radius));
  if (reach <= 0) return;
  std::vector<float> weights;
  float total = 0;
  for (int i = -reach; i <= reach; ++i) {
    // The weight falls to exp(-2) at `radius`: for 2 texels, 1, 0.61 and 0.14 outwards.
    total += weights.emplace_back(std::exp(-2.f * i * i / (radius * radius)));
  }
  for (int axis = 0; axis < 2; ++axis) {
    // Each pass must read neighbours that it has not yet blurred itself.
    const Canvas sharp = *this;
    for (int y = 0; y < size.y; ++y) {
      for (int x = 0; x < size.x; ++x) {
        Colour sum(0);
        for (int i = -reach; i <= reach; ++i) {
          glm::ivec2 at(x, y);
          const int length = size[axis];
          // The second remainder lifts negatives: -1 in a length of 8 gives 7.
          at[axis] =
              wraps ? ((at[axis] + i) % length + length) % length : std::clamp(at[axis] + i, 0, length - 1);
          sum += Premultiplied(sharp[at].colour) * weights[i + reach];
        }
        (*this)[{x, y}] = {Straight(sum / total)};
      }
    }
  }
}

}  // namespace bake
