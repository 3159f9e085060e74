/*
 * Runs a thruster bed that `Use` toggles and `Shocked` can only switch on. Both go through
 * `UpdateActivation`, which silences the sounds, starts or stops them and the exhaust, and sets
 * `runTime` back to 0. From there `OnPhysicsStep` advances `runTime`, and the progress read from
 * it scales thrust, volumes, particles, shake and the blast of `BurnOthers`.
 */
#include "machines/propulsion/thrusterbed.h"

#include "core/messages.h"
#include "core/physical/physical_behaviour.h"
#include "engine/audio/audio_source.h"
#include "engine/physics/queries.h"
#include "engine/physics/rigidbody.h"
#include "engine/reflect/describe.h"
#include "engine/render/particles/particle_system.h"
#include "world/view/camera_shake.h"

namespace game {
namespace {

constexpr int kMostHitsPerRay = 32;
/// The push on what the exhaust hits, per unit of progress, and how much more per unit of charge.
constexpr float kBlast = -15;
constexpr float kBlastPerCharge = -2;
constexpr float kMostSpin = 0.1f;        // of the random torque on what the exhaust hits
constexpr float kOwnWarming = 0.005f;    // over its heat capacity, per physics step
constexpr float kOthersWarming = 0.01f;  // over the heat capacity of what it hits, per physics step
constexpr float kMostCharring = 0.02f;   // burn progress per ray and step, at random up to this
constexpr float kCharringPerCharge = 0.01f;
constexpr float kIgnitionChance = 0.05f;  // per ray and step
constexpr float kExtraLengthPerCharge = 0.2f;
constexpr float kShake = 0.1f;

}  // namespace

COMPONENT(ThrusterbedBehaviour) {
  type.Saved(FIELDS(Activated, ThrustingForce, RelativeDirection, DoBurnOthers, TemperatureTarget,
                    BurnRayCount, BurnRayWidth, BurnRayLength, BurnRayOffset, BurnRayPerpendicular,
                    LayersToBurn));
  type.Authored(FIELDS(StartupStrengthCurve, effect, lowAudio, highAudio, IgnitionSound, ExtinguishSound));
  type.Operations(METHODS(UpdateActivation));
  type.Receives<msg::Use>(&ThrusterbedBehaviour::Use);
  type.Receives<msg::Shocked>(&ThrusterbedBehaviour::Shocked);
}

void ThrusterbedBehaviour::OnCreate() { body = object->GetComponent<PhysicalBehaviour>(); }

void ThrusterbedBehaviour::OnFirstFrame() { UpdateActivation(); }

// `runTime` is in seconds, so the ramp lasts one: with the default curve 0.4 seconds give 0.4, and
// after a full second the last value holds.
float ThrusterbedBehaviour::Progress() const { return StartupStrengthCurve.Evaluate(Clamp01(runTime)); }

void ThrusterbedBehaviour::Use(const ActivationPropagation&) {
  if (!enabled) return;
  Activated = !Activated;
  UpdateActivation();
}

void ThrusterbedBehaviour::Shocked(Vec2) {
  if (Activated || !enabled) return;
  Activated = true;
  UpdateActivation();
}

void ThrusterbedBehaviour::UpdateActivation() {
  SetParticles(0, body ? body->Charge() : 0);
  // The loops start silent; `OnPhysicsStep` raises them with the ramp.
  if (lowAudio) lowAudio->volume = 0;
  if (highAudio) highAudio->volume = 0;
  if (Activated) {
    if (IgnitionSound && lowAudio) lowAudio->PlayOneShot(IgnitionSound);
    if (effect) effect->Play();
    if (lowAudio) lowAudio->Play();
    if (highAudio) highAudio->Play();
  } else {
    if (effect) effect->Stop();
    if (lowAudio) lowAudio->Stop();
    if (highAudio) highAudio->Stop();
    if (ExtinguishSound && body) body->PlayClipOnce(ExtinguishSound);
  }
  runTime = 0;
}

// Also as it is destroyed, when its parts may have gone first.
void ThrusterbedBehaviour::OnDisable() {
  // A disabled bed forgets that it was on, so enabling it again does not relight it.
  Activated = false;
  if (effect) effect->Stop();
  if (lowAudio) lowAudio->Stop();
  if (highAudio) highAudio->Stop();
  runTime = 0;
}

void ThrusterbedBehaviour::SetParticles(float progress, float charge) {
  if (!effect) return;
  effect->speed.ScaleTo(Random::Range(5, 12) * progress + 0.5f * charge);
  const float a = Max(0.125f * charge, 0.1f);
  const float m = Max(5 * charge, 1.0f);
  // Charge drives the colour from grey toward blue. Without charge, red, green and blue are all
  // 0.4; at 0.5, `m` is 2.5 and `a` still 0.1, which gives red 1, green 0 and blue 4.
  effect->color = Color{4 * m * a, 4 * m * (a - 0.2f * charge), 4 * m * (a + 0.6f * charge), 4 * m};
  effect->noise = 2 * progress;
}

void ThrusterbedBehaviour::OnPhysicsStep() {
  if (!Activated || !body) return;
  PhysicalBehaviour& own = *body;
  const float charge = own.Charge();
  runTime += Time::Delta();
  const float progress = Progress();
  SetParticles(progress, charge);
  if (DoBurnOthers) BurnOthers(progress, charge);
  // Charge adds thrust only above 0.5, where its double passes 1: a charge of 3 takes the default
  // 320 to 1920 at full progress.
  own.rigidbody->AddForce(object->TransformVector(RelativeDirection) * ThrustingForce *
                          Max(2 * charge, 1.0f) * progress);
  if (highAudio) {
    // Without charge this layer stays silent and only the low one is heard.
    highAudio->volume = charge * progress;
    highAudio->minDistance = charge * progress + 10;
  }
  if (lowAudio) lowAudio->volume = progress;
  // The clamp keeps a very small heat capacity from carrying the temperature past the target.
  own.Temperature =
      Lerp(own.Temperature, TemperatureTarget + charge, Clamp01(kOwnWarming / own.GetHeatCapacity()));
  if (CameraShakeBehaviour::main)
    CameraShakeBehaviour::main->Shake((progress + 0.1f * charge) * kShake, object->Position());
}

void ThrusterbedBehaviour::BurnOthers(float progress, float charge) {
  if (BurnRayCount <= 0) return;
  const Vec2 direction = object->TransformVector(RelativeDirection);
  const float length = BurnRayLength + kExtraLengthPerCharge * charge * progress;
  const float target = TemperatureTarget + charge;
  const QueryFilter filter = QueryFilter(LayersToBurn).AtMost(kMostHitsPerRay);
  for (int i = 0; i < BurnRayCount; ++i) {
    // Three rays over a width of 1 start at -0.5, 0 and 0.5. With a single ray, the `Max` keeps
    // the divisor from being 0.
    const float across = i * BurnRayWidth / Max(BurnRayCount - 1, 1) - BurnRayWidth * 0.5f;
    const Vec2 start = object->TransformPoint(BurnRayOffset + BurnRayPerpendicular * across);
    for (const RayHit& hit : physics::LinecastAll(start, start - direction * length, filter)) {
      if (!hit.collider || hit.collider->object == object) continue;
      // Bodies other than its own are pushed even without a `PhysicalBehaviour`; heat, charring
      // and fire need one.
      if (hit.body && hit.body->object != object) {
        // Both constants are negative, so the push goes the way of the exhaust: a charge of 5
        // gives 25 at full progress. A body that several rays meet is pushed by each of them.
        hit.body->AddForce(direction * progress * (kBlast + kBlastPerCharge * charge));
        hit.body->AddTorque(Random::Range(-kMostSpin, kMostSpin));
      }
      const Ref<PhysicalBehaviour> victim = PhysicalBehaviour::Of(hit.object);
      if (!victim || victim == body) continue;
      victim->Temperature =
          Lerp(victim->Temperature, target, Clamp01(kOthersWarming / victim->GetHeatCapacity()));
      // A charge of 3 adds between 0.03 and 0.05 per hit, up to the cap of 1.
      victim->BurnProgress =
          Min(victim->BurnProgress + Random::Range(0, kMostCharring) + kCharringPerCharge * charge, 1.0f);
      // Three rays on one body light it with a chance of about 14 percent a step.
      if (Random::Value() < kIgnitionChance) victim->Ignite();
    }
  }
}

}  // namespace game
