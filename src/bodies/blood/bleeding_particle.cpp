/*
 * Each frame turns the state of one limb's circulation into a spray: it picks an intensity,
 * decides whether anything can flow, and then sets the particle system, the optional droplet
 * emitter and the optional underwater puff together. Blood flow sets the speed, and the intensity
 * sets the rate. When the bleeding ends, everything is shut off once and left alone until it
 * starts again. The circulation must be assigned before the first frame, because it is read
 * without a check.
 */
#include "bodies/blood/bleeding_particle.h"

#include "bodies/blood/droplet_emitter.h"
#include "bodies/circulation/circulation_behaviour.h"
#include "bodies/limb/limb_behaviour.h"
#include "core/physical/physical_behaviour.h"
#include "engine/reflect/describe.h"
#include "engine/render/particles/particle_system.h"
#include "frontend/settings/goreless.h"
#include "frontend/settings/preferences.h"
#include "world/environment/water.h"

namespace game {
namespace {

constexpr float kMinIntensity = 0.05f;
constexpr float kMinFill = 0.05f;
constexpr float kFullSpeed = 2;
constexpr float kFullRate = 18;  // particles per second
/// Makes the droplets follow the particles.
constexpr Vec2 kEjectionPerSpeed{0.25f, 0.35f};
constexpr float kDropletChancePerUnit = 0.5f;

}  // namespace

COMPONENT(BleedingParticleBehaviour) {
  type.Authored(FIELDS(CirculationBehaviour, PushingTo, WaterPuffSystem, BloodSplatController));
  type.Saved(FIELDS(IsOnlyForInternalBleeding, SpeedMultiplier, RateMultiplier, ShouldBecomeSmokeInWater));
  type.Runtime(FIELDS(BloodParticleSystem));
}

void BleedingParticleBehaviour::OnCreate() {
  BloodParticleSystem = object->GetComponent<ParticleSystem>();
  if (UserPreferenceManager::Current().FancyEffects) BloodParticleSystem->collides = true;
}

void BleedingParticleBehaviour::OnFirstFrame() {
  // The circulation code sets this flag after it instantiates the spray, so it is not read before
  // the first frame.
  if (!ShouldBecomeSmokeInWater) Destroy(WaterPuffSystem);
}

void BleedingParticleBehaviour::OnFrame() {
  const float intensity = IsOnlyForInternalBleeding ? CirculationBehaviour->InternalBleedingIntensity
                                                    : CirculationBehaviour->BleedingRate;
  if (IsBleeding(intensity))
    Spray(intensity);
  else if (!isDry)
    DryUp();
}

bool BleedingParticleBehaviour::IsBleeding(float intensity) const {
  // A limb at a temperature of 0 or below shows no spray, in step with the circulation, where its
  // wounds neither drain nor clot.
  return intensity > kMinIntensity && (!PushingTo || PushingTo->IsDisconnected) &&
         CirculationBehaviour->ScaledLiquidAmount() > kMinFill &&
         CirculationBehaviour->Limb->PhysicalBehaviour->Temperature > 0;
}

void BleedingParticleBehaviour::Spray(float intensity) {
  isDry = false;
  const game::CirculationBehaviour& source = *CirculationBehaviour;
  const Color colour = Censored(source.Limb->MixedBloodColour());
  const bool isUnderWater = WaterBehaviour::IsPointUnderWater(object->Position());
  // The cube of the flow, so a weak pulse barely spurts: at flow 0.5 it is 0.125, and with both
  // multipliers at 1 the speed is 0.25 rather than 2.
  const float pressure = source.BloodFlow * Square(source.BloodFlow);
  const float speed = source.BloodLossRateMultiplier * SpeedMultiplier * kFullSpeed * pressure;
  const float strength = Min(intensity * source.BloodLossRateMultiplier, 1);

  ParticleSystem& spray = *BloodParticleSystem;
  spray.color = colour;
  spray.speed.ScaleTo(speed);
  spray.SetRate(isUnderWater ? 0 : strength * kFullRate * RateMultiplier);
  spray.SetEmissionEnabled(true);

  if (FancyBloodSplatController* droplets = BloodSplatController.Get()) {
    droplets->DecalColourMultiplier = colour;
    droplets->EjectionForce = kEjectionPerSpeed * speed;
    // A chance per physics step: a limb holding 1 unit gives 0.5, and from 2 units on a droplet
    // comes in every step.
    droplets->SpawningChance = isUnderWater ? 0 : kDropletChancePerUnit * source.TotalLiquidAmount();
  }

  if (!ShouldBecomeSmokeInWater || !WaterPuffSystem) return;
  WaterPuffSystem->color = colour;
  if (isUnderWater) {
    WaterPuffSystem->SetRate(strength);
    if (!WaterPuffSystem->IsPlaying()) WaterPuffSystem->Play();
  } else if (WaterPuffSystem->IsPlaying()) {
    WaterPuffSystem->Stop();
  }
}

void BleedingParticleBehaviour::DryUp() {
  // The flag starts out false, so a spray with nothing to show is also shut off in its first
  // frame.
  isDry = true;
  BloodParticleSystem->speed.ScaleTo(0);
  BloodParticleSystem->SetRate(0);
  BloodParticleSystem->SetEmissionEnabled(false);
  if (BloodSplatController) BloodSplatController->SpawningChance = 0;
  if (WaterPuffSystem) WaterPuffSystem->Stop();
}

}  // namespace game
