/*
 * Keeps blade, sounds and effects in step with Activated, and burns what the blade holds. Whatever
 * changes Activated must call SetActivation, which is what shows the blade, starts or stops the
 * loops and lets victims go. While on, the physics step processes the connections, and the
 * overridden hooks decide what may be entered, sound the impact and do the harm.
 */
#include "weapons/melee/energy_sword.h"

#include "core/messages.h"
#include "core/physical/physical_behaviour.h"
#include "core/utils/playing.h"
#include "core/utils/random.h"
#include "engine/audio/audio_source.h"
#include "engine/physics/physics.h"
#include "engine/reflect/describe.h"
#include "engine/render/particles/particle_system.h"
#include "world/environment/weather.h"

namespace game {
namespace {

constexpr float kCuttingStrength = 15;
constexpr float kHeatTransfer = 0.00025f;  // per step, at a heat capacity of 1
constexpr float kCharringPerSecond = 0.02f;
constexpr float kBladeRadius = 0.05f;
constexpr int kMaxBladeHits = 16;
constexpr float kIgnitionImpulse = 0.1f;

constexpr float kSwitchVolume = 2;
constexpr float kImpactVolume = 1.5f;
constexpr float kImpactSoundInterval = 0.5f;  // seconds

}  // namespace

COMPONENT(EnergySwordBehaviour) {
  type.Saved(FIELDS(Activated));
  type.Authored(FIELDS(MainCollider, BladeCollider, LocalBladeLine, BladeObject, HitParticle, BoilingVFX,
                       RainParticles, ImpactSound, PowerOn, PowerOff, Damage, MotionBlur, ImpactSource,
                       LoopSource, BladeTemperature));
  type.Receives<msg::Use>(&EnergySwordBehaviour::Use);
}

// ---- Switching

void EnergySwordBehaviour::Use() {
  if (!enabled) return;
  Activated = !Activated;
  SetActivation(true);
  // Only switching on gives this small kick, along the sword's own downward axis.
  if (Activated) PhysicalBehaviour->rigidbody->AddRelativeForce(kDown * kIgnitionImpulse, ForceMode::Impulse);
}

void EnergySwordBehaviour::SetActivation(bool playActivationSounds) {
  ShowBlade(Activated);
  if (Activated) {
    BoilingVFX->Play();
    LoopSource->Play();
  } else {
    BoilingVFX->Stop();
    RainParticles->Stop();
    LoopSource->Stop();
    ShowCutting(false);
    // The physics step skips the connections while the sword is off, so victims still held must be
    // released here. The rain effect is stopped above for a like reason: OnFrame no longer tends
    // it.
    ReleaseAll();
  }
  // Comes after the loop is started or stopped, because the clip shares that source and a later
  // Stop could cut it off.
  if (playActivationSounds) LoopSource->PlayOneShot(Activated ? PowerOn : PowerOff, kSwitchVolume);
}

void EnergySwordBehaviour::ShowBlade(bool on) {
  if (MotionBlur) MotionBlur->SetActive(on);
  BladeObject->SetActive(on);
}

void EnergySwordBehaviour::OnFrame() {
  if (!Activated) return;
  impactSoundHeat = Max(impactSoundHeat - Time::Delta(), 0);
  SetPlaying(*RainParticles, IsRaining());
}

void EnergySwordBehaviour::OnDisable() {
  // The exchange clears Activated before SetActivation reads it, and a sword that is already off
  // makes no sound.
  if (std::exchange(Activated, false)) SetActivation(true);
}

void EnergySwordBehaviour::OnDestroy() {
  SoftBlade::OnDestroy();
  Destroy(MotionBlur);
}

// ---- Cutting

void EnergySwordBehaviour::OnPhysicsStep() {
  // Activated is read again after the call: should the sword go off during it, SetActivation has
  // already ended the cutting effects, and they must not restart.
  if (Activated) ShowCutting(ProcessSoftConnections(true, kCuttingStrength) && Activated);
}

void EnergySwordBehaviour::ShowCutting(bool on) {
  SetPlaying(*HitParticle, on);
  // Only a sound about to start gets a random position; moving it while it plays would make it
  // stutter at every step.
  if (on && !ImpactSource->IsPlaying())
    ImpactSource->SetPlaybackTime(ImpactSource->clip->length * Random::Value());
  SetPlaying(*ImpactSource, on);
}

// Softness plays no part here, so the hardest body is entered like any other.
bool EnergySwordBehaviour::Bite(game::PhysicalBehaviour&, Ref<Collider> collider) {
  return !physics::IsCollisionIgnored(collider, MainCollider);
}

void EnergySwordBehaviour::OnEnter(game::PhysicalBehaviour&, Vec2) {
  // One countdown for all victims: two bodies entered within half a second make one sound.
  if (impactSoundHeat > 0) return;
  impactSoundHeat = kImpactSoundInterval;
  LoopSource->PlayOneShot(Utils::PickRandom(ImpactSound), kImpactVolume);
}

void EnergySwordBehaviour::OnHold(game::PhysicalBehaviour& victim, Vec2 point) {
  // At a heat capacity of 1, a victim at 20 degrees gains 0.22 in a step towards 900; half the
  // capacity doubles that.
  if (victim.SimulateTemperature)
    victim.Temperature = Lerp(victim.Temperature, BladeTemperature, kHeatTransfer / victim.GetHeatCapacity());
  victim.BurnProgress += kCharringPerSecond * Time::kStep;
  victim.object->Send<msg::Damage>(Damage * Time::kStep);
  // There is a single effect, so with several victims it stays at the one handled last.
  HitParticle->object->SetPosition(point);
  TrySlice(victim);
}

// Sweeps a thin circle from A to B and takes the hit on this very collider, which puts the point
// on the blade's line. The base class answers when the sweep does not report it.
Vec2 EnergySwordBehaviour::GetHitPoint(const Collider& collider) const {
  const Vec2 base = object->TransformPoint(LocalBladeLine.A);
  const Vec2 along = object->TransformPoint(LocalBladeLine.B) - base;
  for (const RayHit& hit :
       physics::CircleCastAll(base, kBladeRadius, along, Length(along), QueryFilter().AtMost(kMaxBladeHits)))
    if (hit.collider.Get() == &collider) return hit.point;
  return SoftBlade::GetHitPoint(collider);
}

COMPONENT(EnergySwordBladeClashBehaviour) {
  type.Authored(FIELDS(CollideWithOtherSwordVFX));
  type.Receives<msg::OnCollisionEnter2D>(&EnergySwordBladeClashBehaviour::OnCollisionEnter2D);
}

void EnergySwordBladeClashBehaviour::OnCollisionEnter2D(const Collision& collision) {
  Instantiate(CollideWithOtherSwordVFX, collision.contacts.front().point);
}

}  // namespace game
