#pragma once

#include <vector>

#include "engine/physics/queries.h"
#include "weapons/explosions/explosion_creator.h"
#include "weapons/firearms/barrel.h"

namespace engine {
class AudioClip;
class AudioSource;
class ParticleSystem;
class Rigidbody;
class LineRenderer;
}  // namespace engine

namespace game {

class ActivationPropagation;
class PhysicalBehaviour;

/// Fires a rocket or a shell that flies on its own.
class RocketLauncherBehaviour : public Component {
 public:
  Asset<Prefab> Projectile;
  Ref<engine::AudioSource> AudioSource;
  float ScreenShakeIntensity = 0.5f;
  /// Both in its own space.
  Vec2 barrelPosition;
  Vec2 barrelDirection{1, 0};
  /// One is picked at random; the source's own clip when there are none.
  std::vector<Asset<AudioClip>> LaunchingSounds;

  Vec2 BarrelPosition() const { return object->TransformPoint(barrelPosition); }
  /// Mirrored with the launcher.
  Vec2 BarrelDirection() const { return MirroredBarrelDirection(*object, barrelDirection); }
  void Use(const ActivationPropagation& signal);
};

/// A rocket that moves itself by casting rays, speeding up, wobbling, and blowing up on what it meets.
class LaunchedRocketBehaviour : public Component {
 public:
  float UnitsPerSecond = 1;
  float AccelerationPerSecond = 0.5f;
  float MaxSpeed = 80;
  /// The smoke behind it, left to fade when it bursts.
  Ref<ParticleSystem> relevantSystem;
  /// Of its speed, in water.
  float WaterSlowdown = 0.8f;
  /// Of its speed, at each physics step inside an immobility field.
  float ImmobilityFieldSlowdown = 0.8f;
  LayerMask ImmobiltyFieldLayer;
  float WobbleIntensity = 1;
  ExplosionCreator::ExplosionParameters Explosion{.FragmentationRayCount = 24,
                                                  .Range = 24,
                                                  .FragmentForce = 4,
                                                  .CreateParticlesAndSound = true,
                                                  .EffectSize = ExplosionCreator::EffectSize::Large,
                                                  .DismemberChance = 0.2f};

  void OnCreate() override;
  void OnPhysicsStep() override;
  void OnFrame() override;

  /// Where it heads now, wobble included.
  Vec2 Heading() const;
  float Speed() const;

 private:
  void Burst(const RayHit& hit, Vec2 step);

  float Seed = 0;
  LayerMask mask;
  float f = 0;  // seconds flown
  float speedMultiplier = 1;
};

/// A cannon that fires a shell with a blast at the muzzle and a hard kick back.
class TankBarrelBehaviour : public Component {
 public:
  Asset<Prefab> Projectile;
  /// Both in its own space.
  Vec2 barrelPosition;
  Vec2 barrelDirection{1, 0};
  Asset<Prefab> muzzleFlash;
  Ref<Rigidbody> myRigidBody;
  /// Its creak follows how fast the barrel turns.
  Ref<AudioSource> foleyAudioSource;
  float foleyVolume = 1;
  float RecoilIntensity = 15;

  void OnPhysicsStep() override;

  Vec2 BarrelPosition() const { return object->TransformPoint(barrelPosition); }
  /// Mirrored with the barrel.
  Vec2 BarrelDirection() const { return MirroredBarrelDirection(*object, barrelDirection); }
  void Use(const ActivationPropagation& signal);
};

/// Flings a body that is tied to it, harder the more it is charged.
class ShardThrowerBehaviour : public Component {
 public:
  /// Carried by the template; not read.
  Vec2 barrelPosition;
  Vec2 barrelDirection{1, 0};
  Ref<game::PhysicalBehaviour> Projectile;
  Ref<game::PhysicalBehaviour> PhysicalBehaviour;
  /// Not read.
  Ref<LineRenderer> Rope;
  float BaseLaunchForce = 1;
  /// One is played at random at each throw.
  std::vector<Asset<AudioClip>> ThrowSounds;

  void Use(const ActivationPropagation& signal);
};

}  // namespace game
