#pragma once

#include <vector>

#include "core/prelude.h"

namespace engine {
class AudioClip;
class AudioSource;
class Collider;
class HingeJoint;
class LineRenderer;
class Rigidbody;
}  // namespace engine

namespace game {

class AliveBehaviour;
class CanShoot;
class LimbBehaviour;
class PhysicalBehaviour;
struct Shot;

enum class SentryTurretAIState { Idle = 0, Firing = 1, Searching = 2, Panicking = 3 };

/// The part of a sentry that aims and fires.
class SentryTurretControllable : public Component {
 public:
  /// In the world.
  virtual Vec2 BarrelPosition() const = 0;
  virtual void Disable() = 0;
};

/// A free-standing turret that deploys when it sees a living person, talks, fires, searches when the
/// person is gone, panics when knocked over and goes silent for good if it stays down.
class SentryTurretBehaviour : public Component {
 public:
  // Voice lines: a random one of a set interrupts whatever it was saying.
  std::vector<Asset<AudioClip>> TargetAcquired;
  std::vector<Asset<AudioClip>> TargetLost;
  std::vector<Asset<AudioClip>> Flying;
  std::vector<Asset<AudioClip>> ShotAt;
  std::vector<Asset<AudioClip>> OnFire;
  std::vector<Asset<AudioClip>> Tipped;
  std::vector<Asset<AudioClip>> Retiring;
  Asset<AudioClip> Alarm;
  Asset<AudioClip> Ping;
  Asset<AudioClip> Active;
  Asset<AudioClip> PistonDeploy;
  Asset<AudioClip> PistonRetract;

  Ref<SentryTurretControllable> turretGun;
  /// The zone it watches.
  Ref<Collider> SeeTrigger;
  /// What hides a person from it.
  LayerMask BlockingLayers;
  Ref<engine::AudioSource> AudioSource;
  SentryTurretAIState State = SentryTurretAIState::Idle;
  /// Silent for good; kept in saves.
  bool disabled = false;

  void OnCreate() override;
  void OnFirstFrame() override;
  void OnFrame() override;
  void OnPhysicsStep() override;
  void OnTriggerStay2D(Ref<Collider> other);
  void OnTriggerExit2D(Ref<Collider> other);
  void Shot(const game::Shot& shot);
  void OnEMPHit();

  void Disable();
  void Panic();
  /// Once; later calls do nothing.
  void Explode();

  Ref<GameObject> DirectTarget() const { return directTarget; }
  Ref<LimbBehaviour> LimbTarget() const { return limbTarget; }

 private:
  void Say(const std::vector<Asset<AudioClip>>& set);
  void Activate();
  void StartSearching();
  void Retire();
  void ClearTarget();
  void SetTarget(Ref<LimbBehaviour> limb);
  void StepFiring();
  void SoundAlarm();
  /// Whether the ray from the barrel toward `limb` stops on a body of the limb's own tree.
  bool Sees(Vec2 toward, Ref<GameObject> limb, bool ownTransformOnly) const;

  Ref<AliveBehaviour> target;
  Ref<LimbBehaviour> limbTarget;
  Ref<GameObject> directTarget;
  Ref<PhysicalBehaviour> phys;
  Ref<Rigidbody> rb;
  Vec2 oldVelocity;
  float soundTimer = 0;
  float deathTimer = 0;
  float timeStartedSearching = 0;
  bool exploded = false;
};

/// The sentry's head: a gun on a motorised hinge, aimed by the sentry's state.
class SentryTurretGunBehaviour : public SentryTurretControllable {
 public:
  static constexpr float FireInterval = 0.15f;  // seconds

  Ref<HingeJoint> turretJoint;
  Ref<CanShoot> firearmBehaviour;
  Ref<SentryTurretBehaviour> sentryBehaviour;

  void OnCreate() override;
  void OnFrame() override;
  void OnPhysicsStep() override;

  Vec2 BarrelPosition() const override;
  /// Hides the aiming beam.
  void Disable() override;

 private:
  /// Ends the aiming beam on the first thing in its way, so that it never shows through a wall or the
  /// floor.
  void TrimBeam();

  float timer = 0;
  bool canFire = false;
  Ref<LineRenderer> beam;
  /// The beam's ends as the template draws them, in the head's space.
  Vec2 beamStart;
  Vec2 beamEnd;
};

}  // namespace game
