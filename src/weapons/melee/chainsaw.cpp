/*
 * Derives the saw's behaviour from one value, rotationSpeed. OnFrame raises it while the working
 * saw is held in use, and the physics step lets it decay, then sets the rev sound, the grip on
 * victims and the shake from what remains. The hooks overridden from SoftBlade read the same speed
 * to decide whether a victim is shaken, sliced or merely held.
 */
#include "weapons/melee/chainsaw.h"

#include "core/messages.h"
#include "core/physical/physical_behaviour.h"
#include "core/utils/playing.h"
#include "core/utils/random.h"
#include "engine/audio/audio_source.h"
#include "engine/physics/physics.h"
#include "engine/reflect/describe.h"
#include "engine/render/particles/particle_system.h"
#include "engine/render/sprite_renderer.h"
#include "machines/damage/damagable_machinery.h"
#include "weapons/ballistics/shot.h"

namespace game {
namespace {

constexpr float kCuttingStrength = 2;
constexpr float kStuckStrength = 500;
constexpr float kWoundChance = 0.15f;  // per step
constexpr float kKickbackForce = 50;

constexpr float kShakePerSpeed = 2;
constexpr float kShakeRate = 85;  // radians per second
constexpr float kVictimShakeShare = 0.5f;
constexpr float kIdleJitterSpeed = 0.5f;

constexpr float kAudibleSpeed = 0.1f;
constexpr float kRevVolume = 0.5f;
constexpr float kOvercharge = 1;

const Symbol kChainPosition("_Position");

}  // namespace

COMPONENT(ChainsawBehaviour) {
  type.Authored(FIELDS(SawCollider, IdleLoop, RevLoop, OverchargeSystem, Rev, Saw, DamagableMachinery,
                       RotationSpeedDecay, UseRotationSpeedAddition, JitterIntensity, JitterSpeed,
                       MinSoftness, SpeedCutThreshold, Damage));
  type.Receives<msg::Use>(&ChainsawBehaviour::Use);
}

void ChainsawBehaviour::OnFirstFrame() { seed = Random::Range(0, 100); }

// Only the sound of starting up; the speed itself comes from continuous use in OnFrame.
void ChainsawBehaviour::Use() {
  if (!DamagableMachinery->Destroyed) PhysicalBehaviour->PlayClipOnce(Rev, kRevVolume);
}

Vec2 ChainsawBehaviour::ForceVector() const {
  const float charge = PhysicalBehaviour->Charge();
  // Computed in double, since a fast angle taken from a growing clock would lose its fine steps in
  // float.
  const double radians = -Time::PreciseNow() * (charge + kShakeRate);
  // A vector that turns clockwise. At speed 2 without charge it has length 4 and makes about 13.5
  // turns a second; charge raises both.
  return Vec2(std::cos(radians), std::sin(radians)) * (rotationSpeed * kShakePerSpeed * (charge + 1));
}

void ChainsawBehaviour::OnPhysicsStep() {
  // At 50 steps a second, use adds 0.3 a step and the speed settles near 2.7. Once released, it
  // falls below a threshold of 1 after ten steps.
  rotationSpeed *= RotationSpeedDecay;
  SetPlaying(*RevLoop, rotationSpeed > kAudibleSpeed);
  RevLoop->volume = Clamp01(rotationSpeed);

  ProcessSoftConnections(IsCutting(), IsCutting() ? kCuttingStrength : kStuckStrength);
  SawCollider->SetIsTrigger(false);
  SetPlaying(*OverchargeSystem, IsCutting() && PhysicalBehaviour->Charge() > kOvercharge);
  if (IsSpinning()) PhysicalBehaviour->rigidbody->AddRelativeForce(ForceVector());
}

void ChainsawBehaviour::OnFrame() {
  const bool works = !DamagableMachinery->Destroyed;
  SetPlaying(*IdleLoop, works);

  const float wander = Time::Now() * JitterSpeed;
  // Set outright, not added, so the chain cannot drift from the saw. The lower bound on speed
  // keeps an idle saw trembling.
  Saw->object->SetLocalPosition(JitterIntensity * Max(rotationSpeed, kIdleJitterSpeed) *
                                Utils::GetPerlin2Mapped(wander, seed - wander));
  chainPos += rotationSpeed * Time::Delta();
  Saw->values.SetFloat(kChainPosition, chainPos);

  if (works && PhysicalBehaviour->IsBeingUsedContinuously())
    rotationSpeed += UseRotationSpeedAddition * Time::Delta();
}

void ChainsawBehaviour::OnTouch(game::PhysicalBehaviour& body) {
  if (IsSpinning()) body.rigidbody->AddRelativeForce(ForceVector() * kVictimShakeShare);
}

bool ChainsawBehaviour::Bite(game::PhysicalBehaviour& body, Ref<Collider> collider) {
  const float softness = body.Properties->Softness;
  // True lets the blade in. Otherwise the kick grows with hardness, 40 at a softness of 0.2 and 50
  // at 0, and the body may still be wounded from outside.
  if (softness >= MinSoftness) return true;
  const Vec2 point = GetHitPoint(*collider);
  PhysicalBehaviour->rigidbody->AddForceAt(WayOutFrom(point) * (kKickbackForce * (1 - softness)), point);
  MaybeWound(body, point);
  return false;
}

void ChainsawBehaviour::OnHold(game::PhysicalBehaviour& victim, Vec2 point) {
  // A wound is only tried when slicing fails, and a saw too slow to cut leaves its victim alone.
  if (IsCutting() && !TrySlice(victim)) MaybeWound(victim, point);
}

void ChainsawBehaviour::MaybeWound(game::PhysicalBehaviour& victim, Vec2 point) const {
  // If tried 50 times a second, this gives about 7.5 wounds, or some 190 damage at 25 each.
  if (!Utils::Chance(kWoundChance)) return;
  victim.object->Broadcast<msg::Shot>({.normal = WayOutFrom(point),
                                       .point = point,
                                       .damage = Damage,
                                       .triggersExplosiveOverride = false,
                                       .cartridge = {},
                                       .CanCrush = false});
}

}  // namespace game
