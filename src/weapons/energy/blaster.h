#pragma once

#include <vector>

#include "engine/physics/queries.h"
#include "weapons/firearms/barrel.h"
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
class PhysicalBehaviour;
class DecalDescriptor;

/// A gun that fires a bolt object instead of a bullet. The bolt moves and hits on its own.
class BlasterBehaviour : public CanShoot {
 public:
  Asset<Prefab> Bolt;
  float Recoil = 1;
  Ref<ParticleSystem> Muzzleflash;
  Ref<AudioSource> blasterSoundSource;
  /// Of the spread around the barrel's direction.
  float InaccuracyMultiplier = 0.05f;
  bool Automatic = false;
  float Interval = 0.05f;  // seconds between automatic shots
  /// One is picked at random for each shot; the source's own clip when there are none.
  std::vector<Asset<AudioClip>> Clips;
  float ScreenShakeMultiplier = 1;
  /// Both in its own space.
  Vec2 barrelPosition;
  Vec2 barrelDirection{1, 0};
  /// Turns the flash round on a gun that starts mirrored.
  bool FlipMuzzleFlash = true;

  void OnCreate() override;
  void OnFirstFrame() override;
  void OnFrame() override;

  Vec2 BarrelPosition() const override { return object->TransformPoint(barrelPosition); }
  /// Mirrored with the gun.
  Vec2 BarrelDirection() const { return MirroredBarrelDirection(*object, barrelDirection); }
  void Shoot() override;
  void Use(const ActivationPropagation& signal);
  void UseContinuous(const ActivationPropagation& signal);

 private:
  Ref<PhysicalBehaviour> physicalBehaviour;
  float t = 0;  // seconds since the last shot
};

/// A bolt that burns what it hits and glances off mirrors and energy fields.
class BlasterboltBehaviour : public Component {
 public:
  float Speed = 1;  // units a second
  Asset<Prefab> ImpactEffect;
  Asset<Prefab> HitDecal;
  Ref<TrailRenderer> Trail;
  float ImpactStrength = 0;
  LayerMask layers;
  float damage = 1;
  bool createHitDecal = true;
  bool SpawnExplosionEffect = false;
  bool CreateExplosion = false;
  float DecalSizeMultiplier = 1;
  float TemperatureTarget = 900;  // degrees
  float ExplosionDamage = 0;
  Asset<DecalDescriptor> ImpactDecal;

  void OnFrame() override;

 private:
  void Impact(const RayHit& hit);

  bool closing = false;
};

}  // namespace game
