/*
 * Drives a body's particle effects from its burn intensity, wetness and charge. Update makes the
 * fire, bubble, arc and smoke systems through Require once a value passes its threshold, and later
 * calls keep steering them after the value has dropped. PuffSmoke shares the smoke system with the
 * fumes of a charged body. The scraping sparks lie outside Update: Scrape starts them and
 * StopScraping ends them.
 */
#include "core/physical/body_effects.h"

#include "core/global.h"
#include "core/physical/physical_behaviour.h"
#include "core/utils/random.h"
#include "engine/render/particles/particle_system.h"
#include "engine/render/sprite_renderer.h"
#include "state/optout.h"
#include "world/environment/fire_propagation_map.h"

namespace game {
namespace {

constexpr std::string_view kSmokePath = "Prefabs/SmokeParticle";

constexpr float kVisibleFire = 0.05f;
constexpr float kVisibleFireAtPoints = 0.01f;
constexpr float kFlamesPerUnit = 12;  // per second, and unit of the body's diagonal
constexpr float kMaxFlameSize = 2.5f;
constexpr float kFlamesPerPoint = 0.9f;  // attempts per second
constexpr int kMinPointCount = 25;       // smaller fire maps burn as if they had this many

constexpr float kDamp = 0.01f;
constexpr float kBubblingWetness = 0.1f;
constexpr float kBubblesPerUnit = 2;  // moved, when soaked

constexpr float kArcsPerCharge = 2;  // per second
constexpr float kMaxArcRate = 30;
constexpr float kMaxFumeRate = 10;
constexpr int kPuffSize = 5;

// Doubles the strength up to the cap: 0.5 gives 1, and 1.25 or more gives 2.5.
float FlameSize(float strength) { return Min(2 * strength, kMaxFlameSize); }

Color FlameColour(float strength) {
  const float grey = Clamp01(strength);
  return {grey, grey, grey};
}

}  // namespace

bool BodyEffects::AreNeededBy(const PhysicalBehaviour& body) {
  return body.BurnIntensity > kVisibleFire || body.Wetness > kDamp ||
         body.Charge() > PhysicalBehaviour::kNoticeableCharge;
}

Ref<ParticleSystem> BodyEffects::Attach(const PhysicalBehaviour& body, const Asset<Prefab>& effect) {
  const Ref<GameObject> instance = Instantiate(effect, body.object);
  instance->GetOrAddComponent<Optout>();
  const Ref<ParticleSystem> particles = instance->GetComponent<ParticleSystem>();
  particles->EmitFrom(body.spriteRenderer);
  return particles;
}

ParticleSystem* BodyEffects::Require(Ref<ParticleSystem>& effect, std::string_view path) {
  // Tests WasSet and not the reference itself, because a destroyed effect also tests false and
  // would be built anew.
  if (!effect.WasSet()) effect = Attach(body, Load<Prefab>(path));
  return effect.Get();
}

void BodyEffects::Update(float seconds) {
  UpdateFire(seconds);
  UpdateBubbles();
  UpdateCharge();
}

// ---- Fire

void BodyEffects::UpdateFire(float seconds) {
  if (body.BurnIntensity > kVisibleFire) Require(fire, "Prefabs/FireParticle");
  if (!fire) return;

  const bool hasMap = static_cast<bool>(body.LocalFirePropagationMap);
  // Without a map, flames need an intensity of 0.05. With one they go on down to 0.01, because the
  // single points decide what is seen.
  const bool isVisible =
      hasMap ? body.BurnIntensity > kVisibleFireAtPoints : body.BurnIntensity >= kVisibleFire;
  // Has to come before the early return, or the steady emission would go on after the fire has
  // died. With a map it stays off, since BurnAtPoints emits each flame itself.
  fire->SetEmissionEnabled(isVisible && !hasMap);
  if (!isVisible) return;

  const float diagonal = Length(body.spriteRenderer->WorldBounds().Size());
  // Flames weaken as the body chars: progress 0.5, intensity 0.5 and a diagonal of 2 give 0.5 *
  // 0.5 * 2 * 2 = 1.
  const float strength = (1 - body.BurnProgress) * body.BurnIntensity * 2 * diagonal;
  if (hasMap)
    BurnAtPoints(strength, seconds);
  else
    BurnAllOver(strength, diagonal);
}

void BodyEffects::BurnAllOver(float strength, float diagonal) {
  fire->size = FlameSize(strength);
  fire->color = FlameColour(strength);
  fire->SetRate(kFlamesPerUnit * diagonal);
  fire->SetRatePerDistance(diagonal);
}

void BodyEffects::BurnAtPoints(float strength, float seconds) {
  const LocalFirePropagationMap& map = *body.LocalFirePropagationMap;
  // Ten points count as 25 and give 22.5 attempts per second; 100 points give 90.
  fireEmissionInterval.SetRateHz(Max(static_cast<int>(map.Points.size()), kMinPointCount) * kFlamesPerPoint);

  for (int attempts = fireEmissionInterval.CalculateCycleCount(seconds); attempts > 0; --attempts) {
    const int index = map.GetRandomFireyIndex(kVisibleFire);
    // A negative index uses up the attempt without a flame.
    if (index < 0) continue;
    const LocalFirePropagationMap::BurnPoint& point = map.Points[index];
    // The sixth power favours the hottest points: an intensity of 0.5 leaves 1/64 of the strength,
    // which then sets the flame's chance, size and brightness.
    const float flame = strength * std::pow(point.FireIntensity, 6.f);
    if (!Utils::Chance(flame)) continue;
    fire->Emit({.position = body.object->TransformPoint(point.LocalPoint),
                .size = FlameSize(flame),
                .color = FlameColour(flame)});
  }
}

// ---- The others

void BodyEffects::UpdateBubbles() {
  if (body.Wetness > kDamp) Require(bubbles, "Prefabs/BubbleVFX");
  if (!bubbles) return;

  // The system exists from a wetness just above 0.01 but plays only above 0.1. The IsPlaying tests
  // keep Play and Stop to actual changes.
  if (body.Wetness > kBubblingWetness) {
    bubbles->SetRatePerDistance(kBubblesPerUnit * body.Wetness);
    if (!bubbles->IsPlaying()) bubbles->Play();
  } else if (bubbles->IsPlaying()) {
    bubbles->Stop();
  }
}

void BodyEffects::UpdateCharge() {
  const auto noticeable = [](float amount) {
    return amount > PhysicalBehaviour::kNoticeableCharge ? amount : 0;
  };
  const float charge = body.ForceNoChargeParticles ? 0 : noticeable(body.Charge());
  // Fumes start from the filtered charge, so they end with it. A charge of 10 at flammability 0.5
  // gives fumes of 5 and an arc rate of 20.
  const float fumes = noticeable(charge * body.Properties->Flammability);

  if (charge > 0) Require(arcs, "Prefabs/ChargedParticles");
  if (fumes > 0) Require(smoke, kSmokePath);
  if (arcs) arcs->SetRate(Min(charge * kArcsPerCharge, kMaxArcRate));
  if (smoke) smoke->SetRate(Min(fumes, kMaxFumeRate));
}

void BodyEffects::PuffSmoke() {
  if (ParticleSystem* particles = Require(smoke, kSmokePath)) particles->Emit(kPuffSize);
}

void BodyEffects::Scrape(Vec2 point) {
  // Unlike Require, this makes a new instance if the old one has been destroyed.
  if (!sparks)
    sparks = Instantiate(Global::main->MetalScrapePrefab, body.object)->GetComponent<ParticleSystem>();
  sparks->object->SetPosition(point);
  if (!sparks->IsPlaying()) sparks->Play();
}

void BodyEffects::StopScraping() {
  if (sparks && sparks->IsPlaying()) sparks->Stop();
}

}  // namespace game
