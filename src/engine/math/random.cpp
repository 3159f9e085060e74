/*
 * Builds ranged integers and points on a stream's raw bits, holds the shared stream with its run
 * seed, and samples Perlin noise.
 */
#include "engine/math/random.h"

#include <stb_perlin.h>

namespace engine {

int RandomStream::RangeInt(int low, int high) {
  const int64_t span = int64_t{high} - low;
  // Scales 32 random bits to the span: for 2 to 5, bits of 0x80000000 give 3 * 2^31 >> 32 = 1,
  // hence 3. A reversed range counts down from `low`.
  const auto step = static_cast<int64_t>(Bits() * static_cast<uint64_t>(std::abs(span)) >> 32);
  return static_cast<int>(span < 0 ? low - step : low + step);
}

Vec2 RandomStream::InsideUnitCircle() {
  while (true) {
    const Vec2 p{Range(-1, 1), Range(-1, 1)};
    // Drawing again, rather than scaling back, keeps the density even.
    if (LengthSquared(p) <= 1) return p;
  }
}

Vec3 RandomStream::InsideUnitSphere() {
  while (true) {
    const Vec3 p{Range(-1, 1), Range(-1, 1), Range(-1, 1)};
    if (p.x * p.x + p.y * p.y + p.z * p.z <= 1) return p;
  }
}

RandomStream Random::stream;
uint64_t Random::runSeed = 0;

void Random::Seed(int seed) {
  stream = RandomStream(runSeed * 0x2545f4914f6cdd1d + static_cast<uint32_t>(seed));
}

void Random::SetRunSeed(uint64_t seed) {
  runSeed = seed;
  Seed(0);
}

float PerlinNoise(float x, float y) {
  if (!std::isfinite(x) || !std::isfinite(y)) return 0.5f;
  constexpr float kPeriod = 256;
  constexpr float kSlice = 0.37f;  // off the lattice, where the noise is always zero
  constexpr float kGain = 0.65f;
  return Clamp01(0.5f + kGain * stb_perlin_noise3(Repeat(x, kPeriod), Repeat(y, kPeriod), kSlice, 0, 0, 0));
}

}  // namespace engine
