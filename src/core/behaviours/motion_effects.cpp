/*
 * Turns the motion of a rigid body into sound and particles, once every physics step. The two
 * shake components each keep a `ShakeMeter`, which compares the velocity with that of its last
 * call, and they act only when the result is above 1. The spin sound plays from creation onwards,
 * and the steps change only its volume.
 */
#include "core/behaviours/motion_effects.h"

#include "core/utils/random.h"
#include "engine/audio/audio_source.h"
#include "engine/physics/rigidbody.h"
#include "engine/reflect/describe.h"
#include "engine/render/particles/particle_system.h"

namespace game {
namespace {

constexpr float kShakeSoundChance = 0.5f;
constexpr float kShakeVolumeAtThreshold = 0.5f;
constexpr int kMostParticlesPerStep = 4;
constexpr float kSpinSoundMinDistance = 1;
constexpr float kSpinSoundMaxDistance = 5;

}  // namespace

float ShakeMeter::Measure(const Rigidbody& body, float threshold) {
  const float change = DistanceSquared(previousVelocity, body.Velocity());
  previousVelocity = body.Velocity();
  // A change of 6 at a threshold of 3 gives 36 / 9 = 4. No change returns 0 without dividing, so a
  // zero threshold can't lead to 0 / 0.
  return change > 0 ? change / Square(threshold) : 0;
}

COMPONENT(SoundOnShakeBehaviour) { type.Authored(FIELDS(Clips, ShakeThreshold)); }

void SoundOnShakeBehaviour::OnCreate() {
  body = object->GetComponent<Rigidbody>();
  source = object->GetComponent<AudioSource>();
}

void SoundOnShakeBehaviour::OnPhysicsStep() {
  // Measured ahead of the tests, since a skipped call would make the next change span several
  // steps.
  const float shake = meter.Measure(*body, ShakeThreshold);
  if (shake <= 1 || source->IsPlaying() || Random::Value() <= 1 - kShakeSoundChance) return;
  // A shake of 1.2 plays at 0.7; from 1.5 on, the volume is full.
  source->PlayOneShot(Utils::PickRandom(Clips), Clamp01(kShakeVolumeAtThreshold + shake - 1));
}

COMPONENT(EmitParticlesOnShakeBehaviour) { type.Authored(FIELDS(ShakeThreshold, EmissionCount)); }

void EmitParticlesOnShakeBehaviour::OnCreate() {
  body = object->GetComponent<Rigidbody>();
  particles = object->GetComponent<ParticleSystem>();
}

void EmitParticlesOnShakeBehaviour::OnPhysicsStep() {
  const float shake = meter.Measure(*body, ShakeThreshold);
  if (shake > 1) particles->Emit(Min(kMostParticlesPerStep, CeilToInt(shake * EmissionCount)));
}

COMPONENT(RotatingSoundBehaviour) { type.Authored(FIELDS(loop, foleyVolume)); }

void RotatingSoundBehaviour::OnCreate() {
  body = object->GetComponent<Rigidbody>();
  loopingSource = object->AddComponent<AudioSource>();
  loopingSource->clip = loop;
  loopingSource->loop = true;
  loopingSource->volume = 0;
  loopingSource->minDistance = kSpinSoundMinDistance;
  loopingSource->maxDistance = kSpinSoundMaxDistance;
  loopingSource->Play();
}

void RotatingSoundBehaviour::OnPhysicsStep() {
  // Spin in either direction is heard alike, and a body that isn't dynamic keeps its last volume.
  if (body->IsDynamic()) loopingSource->volume = std::abs(foleyVolume * body->AngularVelocity());
}

}  // namespace game
