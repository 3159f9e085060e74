#pragma once

#include <iterator>

#include "core/prelude.h"

namespace game::Utils {

/// True with that probability, 0..1.
inline bool Chance(float probability) { return Random::Value() < probability; }

inline float RandomBetween(Vec2 range) { return Random::Range(range.x, range.y); }

/// A smoothly wandering offset, -1 to 1 on both axes.
inline Vec2 GetPerlin2Mapped(float x, float y) {
  return Vec2{PerlinNoise(x, y), PerlinNoise(y, x)} * 2.f - 1.f;
}

/// One of the first `count` elements, or an empty value when there is none.
template <class List>
auto PickRandom(const List& list, int count = std::numeric_limits<int>::max()) {
  using T = std::remove_cvref_t<decltype(list[0])>;
  count = Min(count, static_cast<int>(std::size(list)));
  return count > 0 ? list[Random::RangeInt(0, count)] : T{};
}

}  // namespace game::Utils
