/*
 * Igniting starts one fuse routine, which switches on the light, plays the sound, waits, and then
 * throws the spikes and destroys the grenade. `Ignited` is saved but the running routine is not,
 * so the first frame starts a new one for a restored grenade. A fuse handle that is already set
 * marks a grenade lit before that frame.
 */
#include "weapons/explosives/spike_grenade.h"

#include "core/behaviours/audio_source_time_scale.h"
#include "core/messages.h"
#include "core/physical/physical_behaviour.h"
#include "engine/audio/audio_clip.h"
#include "engine/physics/rigidbody.h"
#include "engine/reflect/describe.h"
#include "engine/render/sprite_renderer.h"
#include "weapons/explosions/explosion_creator.h"

namespace game {
namespace {

constexpr float kIgniteVolume = 2;
constexpr float kWeakestThrow = 0.5f;
constexpr float kStrongestThrow = 1.3f;

}  // namespace

COMPONENT(SpikeGrenadeBehaviour) {
  type.Saved(FIELDS(Ignited));
  type.Authored(FIELDS(SpikeCount, SpikePrefab, SpikeForce, Delay, IgniteSound, ExplosionVFX, Light,
                       DirectRange, CollisionLayers));
  type.Operations(METHODS(Ignite));
  type.Receives<msg::Use>(&SpikeGrenadeBehaviour::Use);
}

void SpikeGrenadeBehaviour::OnFirstFrame() {
  // Going on would put out the light of a burning fuse and start a second one.
  if (fuse) return;
  Light->enabled = false;
  if (Ignited) fuse = StartRoutine(BurnFuse());
}

void SpikeGrenadeBehaviour::Use() {
  if (enabled) Ignite();
}

void SpikeGrenadeBehaviour::Ignite() {
  if (!std::exchange(Ignited, true)) fuse = StartRoutine(BurnFuse());
}

Routine SpikeGrenadeBehaviour::BurnFuse() {
  const auto body = object->GetComponent<PhysicalBehaviour>();
  Light->enabled = true;
  body->PlayClipOnce(IgniteSound, kIgniteVolume);
  co_await Seconds(Delay);

  // The temperature is read after the wait, so heat taken up while the fuse burns is passed on.
  for (int i = 0; i < SpikeCount; ++i) ThrowSpike(body->Temperature);
  // Harmless: it is there for the marks, and for the bubbles under water.
  ExplosionCreator::Explode({.FragmentationRayCount = 1, .Position = object->Position()});
  Instantiate(ExplosionVFX, object->Position());
  Destroy(object);
}

void SpikeGrenadeBehaviour::ThrowSpike(float temperature) const {
  const Vec2 direction = Random::OnUnitCircle();
  // The same direction turns the spike and drives it, so it flies point first.
  const Ref<GameObject> spike = Instantiate(SpikePrefab, object->Position(), AngleOf(direction));
  spike->GetOrAddComponent<AudioSourceTimeScaleBehaviour>();
  const auto body = spike->GetComponent<PhysicalBehaviour>();
  // At a force of 10 the impulse lies between 5 and 13.
  body->rigidbody->AddImpulse(direction * (Random::Range(kWeakestThrow, kStrongestThrow) * SpikeForce));
  body->Temperature = temperature;
}

}  // namespace game
