#pragma once

#include <cstdint>

#include "engine/math/vector.h"

namespace engine {

/// A stream of random numbers that is the same on every machine.
class RandomStream {
 public:
  explicit RandomStream(uint64_t seed = 0) : state(seed) {}

  uint32_t Bits() {
    uint64_t z = state += 0x9e3779b97f4a7c15;  // SplitMix64
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9;
    z = (z ^ (z >> 27)) * 0x94d049bb133111eb;
    return static_cast<uint32_t>((z ^ (z >> 31)) >> 32);
  }
  /// 0 to 1, both included.
  float Value() { return static_cast<float>(Bits() >> 8) / 0xffffff; }
  /// Both ends included.
  float Range(float low, float high) { return LerpUnclamped(low, high, Value()); }
  /// `high` is excluded; an empty range gives `low`.
  int RangeInt(int low, int high);
  Vec2 OnUnitCircle() { return FromAngle(Range(0, 360)); }
  Vec2 InsideUnitCircle();
  Vec3 InsideUnitSphere();

 private:
  uint64_t state;
};

/// The stream that all game logic shares. Main thread only.
class Random {
 public:
  static float Value() { return stream.Value(); }
  static float Range(float low, float high) { return stream.Range(low, high); }
  static int RangeInt(int low, int high) { return stream.RangeInt(low, high); }
  static Vec2 OnUnitCircle() { return stream.OnUnitCircle(); }
  static Vec2 InsideUnitCircle() { return stream.InsideUnitCircle(); }
  static Vec3 InsideUnitSphere() { return stream.InsideUnitSphere(); }

  /// Restarts the stream. The run's own seed is mixed in, so that no two runs play alike.
  static void Seed(int seed);
  static uint64_t RunSeed() { return runSeed; }
  static void SetRunSeed(uint64_t seed);

 private:
  static RandomStream stream;
  static uint64_t runSeed;
};

/// Smooth noise in 0..1 with features about one unit wide.
float PerlinNoise(float x, float y);

}  // namespace engine
