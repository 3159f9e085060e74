/*
 * An arc lives through OnFrame, which ages it in t, casts a ray along targetDirection, sets off
 * one blast at the first hit and has Draw rebuild the line to the point struck. When t passes
 * life, Rearm hides the line, rests, then picks the next direction, seed, life and width. The
 * line's enabled flag is the switch between the two: while it is off, OnFrame returns early and t
 * stays at 0. Life starts at 0, so a new object rests before its first arc.
 */
#include "weapons/lightning/energy_vessel_lightning.h"

#include <cmath>

#include "core/pools/object_pool.h"
#include "core/utils/random.h"
#include "engine/physics/queries.h"
#include "engine/reflect/describe.h"
#include "engine/render/shapes/line_renderer.h"
#include "weapons/explosions/explosion_creator.h"

namespace game {
namespace {

constexpr Vec2 kRest{0.1f, 1};  // seconds between arcs
constexpr float kLongArcChance = 0.05f;
constexpr Vec2 kLongArcLife{0.1f, 0.3f};
constexpr Vec2 kShortArcLife{0.02f, 0.08f};
constexpr Vec2 kWidthMultiplier{1, 2};
constexpr float kSeedRange = 9000;

/// Segments per unit of the arc's length, and their bounds.
constexpr int kSegmentsPerUnit = 3;
constexpr int kFewestSegments = 6;
constexpr int kSegmentsWhenShort = 5;
constexpr int kPointsPerSegment = 3;

constexpr float kSpread = 36.25f;  // per second of age
constexpr float kSwing = 21.3f;
constexpr float kJitter = 2;

// Particles and sound are off here; the visible part of the strike is left to Spark.
ExplosionCreator::ExplosionParameters Blast(Vec2 at) {
  return {.FragmentationRayCount = 16,
          .Position = at,
          .Range = 15,
          .FragmentForce = 5,
          .CreateParticlesAndSound = false,
          .EffectSize = ExplosionCreator::EffectSize::Large,
          .DismemberChance = 0,
          .BallisticShrapnelCount = 0};
}

}  // namespace

COMPONENT(EnergyVesselLightningBehaviour) {
  type.Authored(FIELDS(Spark, LightningMaterial, lineRenderer, curve));
  type.Runtime(FIELDS(seed, life, t, targetDirection, hasExploded));
}

void EnergyVesselLightningBehaviour::OnCreate() {
  if (!lineRenderer) lineRenderer = object->GetComponent<LineRenderer>();
  if (!lineRenderer) return;
  if (LightningMaterial) lineRenderer->material = LightningMaterial;
  // Draw computes world positions, which would be shifted by the object's own transform if the
  // line took them as local.
  lineRenderer->worldSpace = true;
  // Kept apart because Rearm scales the width for each arc; scaling the current width instead
  // would let the factors pile up.
  baseWidth = lineRenderer->width;
}

Routine EnergyVesselLightningBehaviour::Rearm() {
  lineRenderer->enabled = false;
  co_await Seconds(Utils::RandomBetween(kRest));
  lineRenderer->enabled = true;
  seed = Random::Range(-kSeedRange, kSeedRange);
  const Vec3 aim = Random::InsideUnitSphere();
  const float length = std::sqrt(aim.x * aim.x + aim.y * aim.y + aim.z * aim.z);
  // Normalised in three dimensions, then flattened, so the result is often shorter than 1: (0.3,
  // 0, 0.4) has length 0.5 and gives (0.6, 0). A zero vector falls back to straight up.
  targetDirection = length > 0 ? Vec2(aim.x, aim.y) / length : Vec2(0, 1);
  // About one arc in twenty gets the longer life.
  life = Utils::RandomBetween(Random::Value() > 1 - kLongArcChance ? kLongArcLife : kShortArcLife);
  lineRenderer->width = baseWidth * Utils::RandomBetween(kWidthMultiplier);
}

void EnergyVesselLightningBehaviour::OnFrame() {
  if (!lineRenderer || !lineRenderer->enabled) return;
  t += Time::Delta();
  if (t > life) {
    t = 0;
    hasExploded = false;
    StartRoutine(Rearm());
    return;
  }

  const Vec2 origin = object->Position();
  const std::optional<RayHit> hit = physics::Raycast(origin, targetDirection);
  if (!hit) {
    // Nothing to strike: the line stays up without points, and the next frame starts a new arc.
    lineRenderer->positions.clear();
    t = life;
    return;
  }
  // The ray is cast again each frame so that the arc's end follows what it strikes, but the
  // exchange lets the blast and the spark through once per arc.
  if (!std::exchange(hasExploded, true)) {
    ExplosionCreator::Explode(Blast(hit->point));
    if (Spark) SpawnEffect(Spark, hit->point);
  }
  Draw(hit->point);
}

// The spread term is not centred on the path, so that an ageing arc drifts upward.
void EnergyVesselLightningBehaviour::Draw(Vec2 end) {
  const Vec2 origin = object->Position();
  // The distance is cut to a whole number first. A distance of 1.9 gives 3 segments, raised to 5,
  // hence 15 points; 2.9 gives 6 and 18 points; 30 gives 90, cut to 64 and 192 points. The lower
  // bound also keeps count - 1 above zero for the division below.
  int segments = kSegmentsPerUnit * static_cast<int>(Distance(origin, end));
  segments = segments > kMostSegments     ? kMostSegments
             : segments < kFewestSegments ? kSegmentsWhenShort
                                          : segments;
  const int count = kPointsPerSegment * segments;
  const float time = Time::Now();
  // Grows with the arc's age: 2.9 units at 0.08 s.
  const float spread = t * kSpread;
  std::vector<Vec2>& points = lineRenderer->positions;
  points.resize(count);
  for (int i = 0; i < count; ++i) {
    const float s = static_cast<float>(i) / static_cast<float>(count - 1);
    const Vec2 b = Lerp(origin, end, s);
    const float w = curve.Evaluate(s);
    const Vec2 r{2 * PerlinNoise(time * 12, b.x + seed) - 1, 2 * PerlinNoise(seed, b.y + time * 12) - 1};
    // Three offsets add up: the spread, the swing weighted by the curve, and the jitter. The noise
    // of the first two depends on place and seed, which gives an arc a lasting shape, while the
    // jitter also reads the clock and flickers. The curve does not weigh the jitter, so both ends
    // of the line flicker too.
    points[i] = {
        b.x + spread * (2 * PerlinNoise(b.x * 0.2f - seed, seed + b.y * 0.2f) - 1) +
            w * (2 * PerlinNoise(b.x * 0.03f - seed, b.y * 0.03f + seed) - 1) * kSwing + kJitter * r.x,
        b.y + spread * PerlinNoise(seed + b.x * 0.2f, b.y * 0.2f - seed) +
            w * (2 * PerlinNoise(b.x * 0.03f + seed, b.y * 0.03f - seed) - 1) * kSwing + kJitter * r.y};
  }
}

}  // namespace game
