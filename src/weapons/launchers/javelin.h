#pragma once

#include <vector>

#include "core/utils/lasers.h"
#include "engine/math/curve.h"

namespace engine {
class AudioClip;
class AudioSource;
class LineRenderer;
class ParticleSystem;
class Rigidbody;
struct Collision;
}  // namespace engine

namespace game {

class PhysicalBehaviour;
class ProjectileLauncherBehaviour;
struct Shot;

/// The sight of a guided launcher: a laser that locks on to the body it rests on and hands it to each
/// missile fired.
class JavelinBehaviour : public Component {
 public:
  /// Where the laser starts; its right axis is the laser's direction.
  Ref<GameObject> RayStart;
  Ref<ProjectileLauncherBehaviour> ProjectileLauncher;
  Ref<game::PhysicalBehaviour> PhysicalBehaviour;
  /// A body whose object lies on this layer is locked on to.
  int LockOnLayer = 9;
  engine::LayerMask LayerMask;
  Asset<AudioClip> LockedOnClip;
  Ref<LineRenderer> Laser;
  Color LockingColor = colors::kRed;
  Color LockedColor = colors::kGreen;

  void OnFirstFrame() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnPhysicsStep() override;
  void OnDestroy() override;

  Ref<game::PhysicalBehaviour> Target() const { return target; }
  Vec2 EndPoint() const { return endPoint; }

 private:
  void CastLaser();
  void TransferTarget(Ref<ProjectileLauncherBehaviour> launcher, Ref<GameObject> launched);

  std::vector<Utils::LaserHit> hits;
  std::vector<Vec2> positions;
  Vec2 endPoint;
  Ref<game::PhysicalBehaviour> target;
  bool subscribed = false;
};

/// A missile that waits, climbs straight up, then turns and dives at its target. An electromagnetic pulse
/// leaves it a dead weight.
class JavelinMissileBehaviour : public Component {
 public:
  enum class MissileStage { VerticalTakeOff = 0, TargetedStrike = 1 };

  Ref<engine::Rigidbody> Rigidbody;
  /// Its thrust, in its own space.
  Vec2 LocalDirection{1, 0};
  Ref<engine::AudioSource> AudioSource;
  Asset<AudioClip> TakeOffSound;
  Ref<GameObject> Fins;
  /// How far out the fins are, over seconds since it was made.
  Curve FinExtendCurve;
  /// Where it flies when it has no body to follow.
  Vec2 StaticTargetPoint;
  Ref<PhysicalBehaviour> Target;
  Ref<ParticleSystem> TrailParticleEffect;
  float TakeOffDelay = 1;  // seconds
  float ForceIntensity = 1;
  float ArcHeight = 20;
  float VerticalLiftoffRotationStrength = 0.5f;
  float AimingStrength = 1;
  Ref<GameObject> Glow;
  Asset<Prefab> ExplosionEffect;
  Asset<Prefab> SparkEffect;

  void OnFirstFrame() override;
  void OnFrame() override;
  void OnPhysicsStep() override;
  void OnCollisionEnter2D(const Collision& collision);
  void Shot(const game::Shot& shot);
  void OnEMPHit();
  void Explode();

  Vec2 TargetPosition() const;
  MissileStage Stage() const { return stage; }
  bool HasTakenOff() const { return takenOff; }
  bool IsBroken() const { return broken; }

 private:
  Routine TakeOff();
  void Steer();
  void HandleAerodynamics();

  MissileStage stage = MissileStage::VerticalTakeOff;
  bool takenOff = false;
  bool exploded = false;
  float creationTime = 0;
  bool broken = false;
};

}  // namespace game
