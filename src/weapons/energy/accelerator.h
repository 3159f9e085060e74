#pragma once

#include <vector>

#include "engine/physics/queries.h"
#include "weapons/firearms/can_shoot.h"

namespace engine {
class AudioClip;
class AudioSource;
class ParticleSystem;
class Rigidbody;
class TrailRenderer;
}  // namespace engine

namespace game {

class ActivationPropagation;
class ObjectPoolBehaviour;
class PhysicalBehaviour;

/// A bolt with no body: each frame it casts a ray over the distance it covers and reacts to the first thing
/// the ray meets.
class BaseBoltBehaviour : public Component {
 public:
  float Speed = 1;  // units a second
  LayerMask Layers;

  virtual bool ShouldReflect(const RayHit& hit) = 0;
  virtual void OnHit(const RayHit& hit) = 0;
  virtual float GetSpeedMultiplier() { return 1; }
  /// Moves it a frame's worth, and destroys it once it has hit something.
  virtual void Step();

  void OnFrame() override { Step(); }

 protected:
  /// Whether something it should stop at lies within `distance`; a reflection turns it and is no hit.
  bool DoHitCheck(float distance);

  RayHit hit;
};

/// The accelerator gun's bolt: once armed, it pushes, charges and heats all around it and throws forks of
/// lightning; it glances off energy fields and bursts on what it hits.
class AcceleratorBoltBehaviour : public BaseBoltBehaviour {
 public:
  float EnergyLevel = 0;
  float CameraShakeAmount = 0;
  Asset<Prefab> ImpactEffect;
  /// For an energy above 100.
  Asset<Prefab> LargeImpactEffect;
  float ImpactStrength = 0;
  float AoERadius = 1;
  float ActivationDelay = 0.5f;  // seconds before its field acts
  LayerMask ImmobiltyFieldLayer;
  /// Its speed is multiplied by it at each physics step inside an immobility field.
  float ImmobilityFieldSlowdown = 0.8f;

  bool ShouldReflect(const RayHit& hit) override;
  void OnHit(const RayHit& hit) override;
  float GetSpeedMultiplier() override { return speedMultiplier; }
  void Step() override;

  void OnPhysicsStep() override;

 private:
  void ChargeAround(Vec2 centre, float radius, Vec2 impulse, bool breaking);
  void StrikeFork(Ref<PhysicalBehaviour> body, Vec2 point);

  float speedMultiplier = 1;
  float timeAlive = 0;
};

/// Charged while held on, it fires on release a bolt that grows with the charge; a full charge fires a slow,
/// heavy one.
class AcceleratorGunBehaviour : public CanShoot {
 public:
  Ref<AudioSource> LoopAudioSource;
  Ref<AudioSource> OneShotAudioSource;
  /// One at random for each low-power shot.
  std::vector<Asset<AudioClip>> SingleShotSound;
  Asset<AudioClip> FullPowerShotSound;
  Asset<AudioClip> ChargeUpSound;
  Asset<AudioClip> FullPowerWaitingLoopSound;
  Asset<AudioClip> LowEnergyBoltLoopSound;
  Asset<AudioClip> HighEnergyBoltLoopSound;
  Ref<engine::Rigidbody> Rigidbody;
  Ref<game::PhysicalBehaviour> PhysicalBehaviour;
  Asset<Prefab> Bolt;
  /// Both in its own space.
  Vec2 LocalBarrelPosition;
  Vec2 LocalBarrelDirection{1, 0};
  float RecoilIntensity = 1;
  Ref<ParticleSystem> MuzzleflashSystem;
  Ref<ParticleSystem> ChargeUpParticleSystem;
  float MaxChargeTime = 2.357f;     // seconds
  float CurrentChargeProgress = 0;  // 0 to 1

  void OnFrame() override;

  Vec2 BarrelPosition() const override;
  /// Mirrored with the gun.
  Vec2 BarrelDirection() const;
  void Shoot() override { ShootLowPower(); }
  void ShootLowPower();
  void ShootFullPower();
  Ref<GameObject> SpawnProjectile(float energy, float radius, float speed, float size);
};

/// Fires bursts of pooled bolts that weave in pairs and home on hot bodies.
class WeavingCasterBehaviour : public CanShoot {
 public:
  std::vector<Asset<AudioClip>> ShootSounds;
  Ref<ParticleSystem> MuzzleFlash;
  Ref<engine::Rigidbody> Rigidbody;
  Ref<game::PhysicalBehaviour> PhysicalBehaviour;
  int BurstShotCount = 3;
  int BulletsPerShot = 2;
  float BurstShotInterval = 0.1f;  // seconds
  /// Both in its own space.
  Vec2 LocalBarrelPosition;
  Vec2 LocalBarrelDirection{1, 0};
  float ScreenShakeIntensity = 0.2f;
  /// The pooled bolt; set on the template.
  Asset<Prefab> bolt;

  void OnFirstFrame() override;

  Vec2 BarrelPosition() const override;
  /// Mirrored with the gun.
  Vec2 BarrelDirection() const;
  void Shoot() override;
  void Use(const ActivationPropagation& signal);

 private:
  Routine BurstShot();

  bool phaseOffset = false;
};

/// The caster's bolt: weaves about its heading, bends toward hot bodies, and slices, freezes and cuts what it
/// hits before going back to its pool.
class WeavingCasterBoltBehaviour : public BaseBoltBehaviour {
 public:
  float Phase = 0;  // radians
  float Frequency = 5;
  float Amplitude = 1;
  /// Of the search for something hot to home on.
  float AoeRadius = 10;
  float HomingForce = 1;
  float MaxTimeUntilDeath = 0;  // seconds
  Ref<engine::ParticleSystem> ParticleSystem;
  Ref<TrailRenderer> TrailRendererToDetach;
  /// Degrees above ambient that a body must be to be homed on.
  float HomingTemperatureThreshold = 30;
  /// Pooled.
  Asset<Prefab> ImpactPoolable;
  /// Where it heads, not normalised.
  Vec2 Direction;

  static constexpr int surroundingCheckInterval = 4;  // physics steps

  bool ShouldReflect(const RayHit&) override { return false; }
  void OnHit(const RayHit& hit) override;
  void Step() override;

  void OnFirstFrame() override;
  void OnPhysicsStep() override;
  void OnPoolableInitialised(Ref<ObjectPoolBehaviour> from);

 private:
  Routine Despawn();

  int frame = 0;
  float timeAlive = 0;
  Ref<ObjectPoolBehaviour> pool;
  bool isDespawning = false;
};

}  // namespace game
