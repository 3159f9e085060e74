#pragma once

#include <cmath>
#include <cstdint>
#include <string_view>

namespace bake::sound {

/// Random numbers (SplitMix64) that are the same with every standard library, as the baked clips must be.
class Dice {
 public:
  explicit Dice(uint64_t seed) : state(seed) {}
  Dice(std::string_view name, uint64_t seed) : state(seed) {
    for (char letter : name) state = Next() + uint8_t(letter);
  }

  uint64_t Next() {
    uint64_t bits = state += 0x9e3779b97f4a7c15;
    bits = (bits ^ (bits >> 30)) * 0xbf58476d1ce4e5b9;
    bits = (bits ^ (bits >> 27)) * 0x94d049bb133111eb;
    return bits ^ (bits >> 31);
  }

  /// From 0 up to, but not including, 1.
  float Unit() { return float(int(Next() >> 40)) * 0x1p-24f; }
  float Signed() { return Unit() * 2 - 1; }
  float Sign() { return Next() & 1 ? 1.0f : -1.0f; }
  float Between(float from, float to) { return from + (to - from) * Unit(); }

 private:
  uint64_t state;
};

}  // namespace bake::sound
