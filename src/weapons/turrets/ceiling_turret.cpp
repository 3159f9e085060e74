/*
 * Runs two hinged turrets that leave the search and aim to an AutomaticSentryController and turn
 * its answer into a motor speed. The controller's OnShoot and OnSight events are wired up in
 * OnFirstFrame, and shots are fired from inside GetTargetMotorSpeed, not by a separate check. The
 * ceiling turret asks for its speed each frame, applies it in the physics step and sweeps between
 * its hinge limits when it has no target. The laser turret asks and applies in the physics step,
 * until it is broken.
 */
#include "weapons/turrets/ceiling_turret.h"

#include "core/messages.h"
#include "core/physical/physical_behaviour.h"
#include "core/utils/dialogs.h"
#include "core/utils/numbers.h"
#include "core/utils/random.h"
#include "engine/audio/audio_source.h"
#include "engine/physics/joint.h"
#include "engine/physics/rigidbody.h"
#include "engine/reflect/describe.h"
#include "engine/render/particles/particle_system.h"
#include "interaction/context_menu/context_menu_options.h"
#include "machines/signals/activation_propagation.h"
#include "weapons/firearms/firearm.h"
#include "world/view/camera_shake.h"

namespace game {
namespace {

constexpr float kCeilingAimFuzziness = 0.001f;
constexpr float kGreatestRange = 1000000000;
constexpr float kCombatDecay = 0.99f;
constexpr float kLaserShake = 4;
constexpr float kChargePerSecond = 100;

}  // namespace

COMPONENT(CeilingTurretBehaviour) {
  type.Saved(FIELDS(SightRadius));
  type.Authored(FIELDS(MotorSpeedMultiplier, LayerMask, FirearmBehaviour, Joint, OnSight, OnLoseTarget,
                       SweepAnimationSpeed));
  type.Operations(METHODS(SetRange));
}

void CeilingTurretBehaviour::OnFirstFrame() {
  // The controller works on copies of these settings, so a later change to SightRadius has to go
  // through SetRange to reach it.
  sentryController.SightRange = SightRadius;
  sentryController.LayerMask = LayerMask;
  sentryController.AimFuzziness = kCeilingAimFuzziness;
  sentryController.OnShoot.Add(this, &CeilingTurretBehaviour::Fire);
  sentryController.OnSight.Add(this, [this] {
    hadTarget = true;
    OnSight();
  });
  // Raised once at the start, so that listeners begin in the state of having no target.
  OnLoseTarget();
  AddContextMenuButton(this, {"setRange", "Set range", "Set detection range", [this] {
                                Utils::OpenFloatInputDialog(
                                    SightRadius, this, &CeilingTurretBehaviour::SetRange,
                                    "Selection target detection range", "Detection range");
                              }});
}

void CeilingTurretBehaviour::SetRange(float range) {
  SightRadius = Clamp(range, 0, kGreatestRange);
  sentryController.SightRange = SightRadius;
}

void CeilingTurretBehaviour::Fire() {
  // Set even without a firearm, and before the shot, so the sweep is held back from this moment.
  combatTime = 1;
  if (!FirearmBehaviour) return;
  if (FirearmBehaviour->ShotIndex() != 0)
    FirearmBehaviour->ShootContinuous();
  else
    FirearmBehaviour->Shoot();
}

void CeilingTurretBehaviour::OnFrame() {
  if (!FirearmBehaviour || !Joint) return;
  // This call can raise OnSight and OnShoot, and so run Fire, before it returns. It can also drop
  // the target, which is why HasTarget is asked afterwards.
  targetMotorSpeed = sentryController.GetTargetMotorSpeed(
      FirearmBehaviour->object, FirearmBehaviour->BarrelPosition(), FirearmBehaviour->BarrelDirection());
  if (sentryController.HasTarget()) {
    hadTarget = true;
    return;
  }
  // hadTarget turns the loss into a single event rather than one for every idle frame.
  if (hadTarget) OnLoseTarget();
  hadTarget = false;
  const JointLimits limits = Joint->Limits();
  // Maps the wave from -1 .. 1 to 0 .. 1 along the hinge's arc. With limits of -45 and 45, a wave
  // value of 0.5 gives a sweep of 0.75 and a goal of 22.5 degrees.
  const float sweep = Clamp01(0.5f * Utils::Triangle(Time::Now() * SweepAnimationSpeed) + 0.5f);
  const float goal = limits.min + DeltaAngle(limits.min, limits.max) * sweep;
  // The speed is proportional to the angle left, so the hinge slows as it nears the goal. Right
  // after a shot the factor is 0 and the turret holds still.
  targetMotorSpeed = Max(1 - combatTime, 0) * DeltaAngle(Joint->JointAngle(), goal);
}

void CeilingTurretBehaviour::OnPhysicsStep() {
  // Decays per physics step, not per frame: after about 69 steps combatTime is 0.5 and the sweep
  // is back to half its speed.
  combatTime *= kCombatDecay;
  if (Joint) Joint->SetMotorSpeed(targetMotorSpeed * MotorSpeedMultiplier);
}

void CeilingTurretBehaviour::OnEnable() {
  if (Joint) Joint->SetUseMotor(true);
}

void CeilingTurretBehaviour::OnDisable() {
  if (Joint) Joint->SetUseMotor(false);
}

COMPONENT(LaserTurretBehaviour) {
  type.Authored(FIELDS(barrelPosition, barrelDirection, radius, physicalBehaviour, joint, targetAcquired,
                       audioSource, layerMask, recoil, muzzleFlash, cooldown, projectile, inaccuracy,
                       motorSpeed, GlowEffect, BreakEffect));
  type.Saved(FIELDS(IsBroken));
  type.Operations(METHODS(Shoot));
  type.Receives<msg::Use>(&LaserTurretBehaviour::Use);
  type.Receives<msg::OnEMPHit>(&LaserTurretBehaviour::OnEMPHit);
}

void LaserTurretBehaviour::OnFirstFrame() {
  sentryController.SightRange = radius;
  sentryController.LayerMask = layerMask;
  sentryController.OnShoot.Add(this, &LaserTurretBehaviour::Shoot);
  sentryController.OnSight.Add(this, [this] {
    if (audioSource) audioSource->PlayOneShot(targetAcquired);
  });
  // IsBroken comes back from a save, but the motor and the glow have to be switched off again.
  // This does so without a new break effect.
  if (IsBroken) SetBroken(false);
}

void LaserTurretBehaviour::OnPhysicsStep() {
  if (IsBroken || !joint) return;
  joint->SetMotorSpeed(sentryController.GetTargetMotorSpeed(object, BarrelPosition(), BarrelDirection()) *
                       motorSpeed);
}

void LaserTurretBehaviour::Use(const ActivationPropagation&) {
  if (!IsBroken) Shoot();
}

// Signals and the controller's OnShoot both end here and share one cooldown. With a cooldown of
// 0.5 and a charge of 30 the wait is 0.2 seconds; from a charge of 50 there is none. lastTimeShot
// starts at minus infinity, so the first shot never waits.
void LaserTurretBehaviour::Shoot() {
  const float charge = physicalBehaviour ? physicalBehaviour->Charge() : 0;
  // Charge shortens the wait, down to none at all.
  if (Time::Now() - lastTimeShot < cooldown - charge / kChargePerSecond) return;
  lastTimeShot = Time::Now();
  const Vec2 muzzle = BarrelPosition();
  const Vec2 direction = BarrelDirection();
  if (CameraShakeBehaviour::main) CameraShakeBehaviour::main->Shake(kLaserShake, object->Position());
  // Pushes back at the muzzle rather than at the centre, so the recoil can also turn the body.
  if (physicalBehaviour && physicalBehaviour->rigidbody)
    physicalBehaviour->rigidbody->AddForceAt(-recoil * direction, muzzle);
  if (audioSource) audioSource->Play();
  if (muzzleFlash) muzzleFlash->Play();
  if (projectile)
    Instantiate(projectile, muzzle)->SetRight(direction + Random::InsideUnitCircle() * inaccuracy);
}

void LaserTurretBehaviour::OnEMPHit() { SetBroken(true); }

void LaserTurretBehaviour::SetBroken(bool withEffect) {
  // Tested before IsBroken is set, so a second pulse makes no second effect.
  if (!IsBroken && withEffect && BreakEffect) Instantiate(BreakEffect, object->Position());
  if (joint) joint->SetUseMotor(false);
  IsBroken = true;
  if (GlowEffect) GlowEffect->SetActive(false);
}

}  // namespace game
