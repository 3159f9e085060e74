#pragma once

#include "weapons/firearms/barrel.h"
#include "weapons/firearms/can_shoot.h"
#include "weapons/turrets/sentry_controller.h"

namespace engine {
class AudioClip;
class AudioSource;
class HingeJoint;
class ParticleSystem;
}  // namespace engine

namespace game {

class ActivationPropagation;
class FirearmBehaviour;
class PhysicalBehaviour;

/// A gun hung on a limited hinge that sweeps while it sees nobody, and tracks and fires when it does.
class CeilingTurretBehaviour : public Component {
 public:
  /// Set by the player from the context menu; kept in saves.
  float SightRadius = 20;
  float MotorSpeedMultiplier = 1;
  engine::LayerMask LayerMask;
  Ref<game::FirearmBehaviour> FirearmBehaviour;
  Ref<HingeJoint> Joint;
  Event<> OnSight;
  Event<> OnLoseTarget;
  float SweepAnimationSpeed = 4;

  void OnFirstFrame() override;
  void OnFrame() override;
  void OnPhysicsStep() override;
  void OnEnable() override;
  void OnDisable() override;

  /// Clamped to 0 .. 1000000000.
  void SetRange(float range);
  bool HasTarget() const { return sentryController.HasTarget(); }

 private:
  void Fire();

  AutomaticSentryController sentryController;
  float targetMotorSpeed = 0;
  /// 1 just after a shot, dying away: it holds the sweep back.
  float combatTime = 0;
  bool hadTarget = false;
};

/// A turret that fires bolts at the living it sees; an electromagnetic pulse breaks it for good.
class LaserTurretBehaviour : public CanShoot {
 public:
  /// Both in its own space.
  Vec2 barrelPosition;
  Vec2 barrelDirection{1, 0};
  float radius = 20;
  Ref<game::PhysicalBehaviour> physicalBehaviour;
  Ref<HingeJoint> joint;
  Asset<AudioClip> targetAcquired;
  Ref<AudioSource> audioSource;
  engine::LayerMask layerMask;
  float recoil = 5;
  Ref<ParticleSystem> muzzleFlash;
  /// Seconds between shots, less a hundredth of its charge.
  float cooldown = 0.5f;
  Asset<Prefab> projectile;
  float inaccuracy = 0.05f;
  float motorSpeed = 3;
  Ref<GameObject> GlowEffect;
  Asset<Prefab> BreakEffect;
  bool IsBroken = false;

  void OnFirstFrame() override;
  void OnPhysicsStep() override;

  Vec2 BarrelPosition() const override { return object->TransformPoint(barrelPosition); }
  /// Mirrored with the turret.
  Vec2 BarrelDirection() const { return MirroredBarrelDirection(*object, barrelDirection); }
  void Shoot() override;
  void Use(const ActivationPropagation& signal);
  void OnEMPHit();
  bool HasTarget() const { return sentryController.HasTarget(); }

 private:
  void SetBroken(bool withEffect);

  AutomaticSentryController sentryController;
  float lastTimeShot = -kInfinity;
};

}  // namespace game
