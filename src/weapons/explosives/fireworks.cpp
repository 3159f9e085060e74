/*
 * Use lights the rocket, after which each physics step pushes it and each frame shortens its
 * flight time. The timer, a shot and fire all end in Explode, which spawns one burst and removes
 * the rocket with its killzone. GetScale ties thrust, range and burst to the rocket's size.
 */
#include "weapons/explosives/fireworks.h"

#include "core/messages.h"
#include "core/physical/physical_behaviour.h"
#include "core/utils/random.h"
#include "engine/audio/audio_source.h"
#include "engine/physics/rigidbody.h"
#include "engine/reflect/describe.h"
#include "engine/render/particles/particle_system.h"
#include "weapons/ballistics/shot.h"
#include "weapons/explosions/explosive_behaviour.h"
#include "weapons/explosions/killzone.h"

namespace game {
namespace {

constexpr float kBurnProgressToBurst = 0.1f;
constexpr float kNukeScale = 60;
constexpr float kRareBurstChance = 0.001f;

}  // namespace

COMPONENT(FireworksBehaviour) {
  type.Saved(FIELDS(Activated));
  type.Authored(FIELDS(Audio, PhysicalBehaviour, ParticleSystem, Bursts, LowChanceBursts, FireworksNuke,
                       Killzone, Thrust, Range, TimeUntilBurst, TimeUntilBurstRandomisation));
  type.Operations(METHODS(Explode));
  type.Receives<msg::Use>(&FireworksBehaviour::Use);
  type.Receives<msg::Shot>(&FireworksBehaviour::Explode);
}

void FireworksBehaviour::OnCreate() {
  // With a spread of 0.5 the flight is up to 0.25 seconds shorter or longer.
  flightLeft = TimeUntilBurst + Random::Range(-0.5f, 0.5f) * TimeUntilBurstRandomisation;
}

float FireworksBehaviour::GetScale() const {
  // A mirrored object has a negative scale on one axis, hence the absolute value.
  return std::abs(object->WorldScale().x * object->WorldScale().y);
}

void FireworksBehaviour::UpdateActivation() {
  if (Activated)
    ParticleSystem->Play();
  else
    ParticleSystem->Stop();
}

void FireworksBehaviour::Use() {
  if (std::exchange(Activated, true)) return;
  Audio->Play();
  UpdateActivation();
}

void FireworksBehaviour::OnPhysicsStep() {
  // Fire is checked first and does not depend on `Activated`, so an unused rocket bursts too.
  if (PhysicalBehaviour->BurnProgress > kBurnProgressToBurst)
    Explode();
  else if (Activated)
    PhysicalBehaviour->rigidbody->AddRelativeForce(Thrust * GetScale());
}

void FireworksBehaviour::OnFrame() {
  // The killzone follows the scale only until launch, then keeps its last size.
  if (!Activated) return ResizeKillzone(Killzone, GetScale() * Range);
  flightLeft -= Time::Delta();
  if (flightLeft < 0) Explode();
}

void FireworksBehaviour::Explode() {
  // A shot and the timer may both arrive before the object is gone; only the first may burst it.
  if (object->IsBeingDestroyed()) return;
  Activated = true;
  const float scale = GetScale();
  // A scale of 8 by 8 gives 64 and qualifies; 7 by 8 gives 56 and does not.
  if (scale > kNukeScale && FireworksNuke)
    Instantiate(FireworksNuke, object->Position());
  else
    Burst(scale);
  Destroy(object);
  Destroy(Killzone);
}

void FireworksBehaviour::Burst(float scale) const {
  const auto& choices = Utils::Chance(kRareBurstChance) ? LowChanceBursts : Bursts;
  const Ref<GameObject> burst = Instantiate(Utils::PickRandom(choices), object->Position());
  burst->SetLocalScale({scale, scale});
  burst->GetComponent<ExplosiveBehaviour>()->Range = scale * Range;
  // A 2 by 2 rocket has scale 4, so its burst plays at a quarter of the speed.
  for (auto layer : burst->GetComponentsInChildren<engine::ParticleSystem>())
    layer->simulationSpeed = 1 / scale;
}

}  // namespace game
