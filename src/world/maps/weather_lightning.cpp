/*
 * Throws for a strike at intervals and runs each strike as a routine of its own. A strike casts a
 * ray down from a random point along the width, bends the line's vertices between the two ends,
 * sets off the explosion, charge and shake where it lands, then blinks the line and the light. The
 * vertex buffer, line and light belong to the component, so a strike that starts while another
 * still flashes redraws the same line.
 */
#include "world/maps/weather_lightning.h"

#include <cmath>

#include "core/global.h"
#include "core/physical/physical_behaviour.h"
#include "core/utils/random.h"
#include "engine/audio/audio_source.h"
#include "engine/physics/queries.h"
#include "engine/reflect/describe.h"
#include "engine/render/shapes/line_renderer.h"
#include "engine/render/sprite_renderer.h"
#include "weapons/explosions/explosion_creator.h"
#include "world/environment/water.h"
#include "world/view/camera_shake.h"

namespace game {
namespace {

constexpr float kRayLength = 10000;
/// How far the bolt wanders sideways, as a share of its length.
constexpr float kWander = 0.2f;
// Random scatter of a vertex, relative to the noise that shapes the bolt.
constexpr float kJitter = 0.2f;
constexpr float kNoiseScale = 19;
constexpr float kFlashSeconds = 0.032f;
constexpr float kLongestDark = 0.3f;
constexpr float kShakeIntensity = 150;
constexpr float kShakeDistanceInfluence = 0.1f;

}  // namespace

COMPONENT(WeatherLightningBehaviour) {
  type.Authored(FIELDS(Width, Interval, Chance, Thunder, AudioSource, LightSprite, LineRenderer));
  type.Runtime(FIELDS(mask, vertices, t));
}

// The line must already hold its points here, since their number fixes how many vertices a bolt
// gets. Without a line that number is zero.
void WeatherLightningBehaviour::OnCreate() {
  if (LightSprite) LightSprite->enabled = false;
  if (LineRenderer) LineRenderer->enabled = false;
  mask = LayerMask{Layer::Objects, Layer::Bounds};
  vertices.assign(LineRenderer ? LineRenderer->positions.size() : 0, Vec2{});
}

// A chance of zero also halts the timer. With an interval of 0.1 and a chance of 1, one throw in a
// hundred succeeds, so a bolt falls roughly every ten seconds.
void WeatherLightningBehaviour::OnFrame() {
  if (std::abs(Chance) < 1e-6f) return;
  t += Time::Delta();
  if (t <= Interval) return;
  t = 0;
  if (Random::Value() < Chance / 100) StartRoutine(FireBolt());
}

// The sideways offset is scaled by a tent that is 0 at the origin and 1 halfway, which pins the
// start of the bolt. For j = 5 of 10 and a distance of 100, s is 0.5, the tent is 1 and the scale
// is 0.2 * 100 = 20 units.
Vec2 WeatherLightningBehaviour::BoltVertex(Vec2 origin, Vec2 hit, float distance, float seed, int j,
                                           int count, Vec2 jitter) {
  const float s = static_cast<float>(j) / static_cast<float>(count);
  const float c = Clamp01(s);
  const float tent = 1 - std::abs(2 * s - 1);
  // A strike at no distance has no length to wander along, and would divide by zero.
  const Vec2 noise =
      distance > 0 ? Utils::GetPerlin2Mapped(seed, s / (kWander * distance) * kNoiseScale) : Vec2{};
  return origin + (hit - origin) * c + (noise + jitter * kJitter) * (kWander * distance * tent);
}

Routine WeatherLightningBehaviour::FireBolt() {
  const Vec2 origin = object->Position() + Vec2{Random::Value() * Width, 0};
  const auto hit = physics::Raycast(origin, Vec2{0, -1}, kRayLength, QueryFilter(mask));
  // With nothing below there is no strike at all, not even thunder.
  if (!hit) co_return;
  const float seed = Random::Value() * 10000;
  const float distance = hit->distance;

  if (LightSprite) LightSprite->object->SetPosition(origin);
  if (AudioSource && !Thunder.empty()) AudioSource->PlayOneShot(Utils::PickRandom(Thunder));

  const int count = static_cast<int>(vertices.size());
  // The routine does not suspend between filling the buffer and copying it to the line, so
  // overlapping strikes cannot mix their vertices.
  for (int j = 0; j < count; j++)
    vertices[j] = BoltVertex(origin, hit->point, distance, seed, j, count, Random::InsideUnitCircle());
  if (LineRenderer) LineRenderer->positions = vertices;

  ExplosionCreator::Explode({.FragmentationRayCount = 16,
                             .Position = hit->point,
                             .Range = 35,
                             .FragmentForce = 12,
                             .CreateParticlesAndSound = true,
                             .EffectSize = ExplosionCreator::EffectSize::Large,
                             .DismemberChance = 0,
                             .BallisticShrapnelCount = 0});

  // The body's object, also when the struck collider sits on a child of it.
  if (const auto body = PhysicalBehaviour::Of(hit->object)) body->SetCharge(body->Charge() + kStrikeCharge);
  if (CameraShakeBehaviour::main)
    CameraShakeBehaviour::main->Shake(kShakeIntensity, hit->point, kShakeDistanceInfluence);

  // The number of flashes is drawn again at each test, as the sky has always done.
  for (int i = 0; i < Random::RangeInt(2, 5); i++) {
    if (LineRenderer) LineRenderer->enabled = true;
    if (LightSprite) LightSprite->enabled = true;
    co_await Seconds(kFlashSeconds);
    if (LineRenderer) LineRenderer->enabled = false;
    if (LightSprite) LightSprite->enabled = false;
    co_await Seconds(Random::Range(kFlashSeconds, kLongestDark));
  }
}

}  // namespace game
