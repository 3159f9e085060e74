#pragma once

#include <vector>

#include "engine/physics/queries.h"
#include "weapons/firearms/barrel.h"
#include "weapons/firearms/can_shoot.h"

namespace engine {
class AudioClip;
class AudioSource;
}  // namespace engine

namespace game {

class ActivationPropagation;
class LimbBehaviour;
class PhysicalBehaviour;

/// A gun that acts on every limb in a small circle ahead of its barrel, walls or not.
class EffectGunBehaviour : public CanShoot {
 public:
  Ref<game::PhysicalBehaviour> PhysicalBehaviour;
  /// One is played at random at each shot.
  std::vector<Asset<AudioClip>> ShotSounds;
  Asset<Prefab> Muzzleflash;
  /// Both in its own space.
  Vec2 barrelPosition;
  Vec2 barrelDirection{1, 0};
  /// Of the circle that it acts on.
  float range = 1;
  /// How far ahead of the barrel the circle's centre lies.
  float offset = 1;

  void OnCreate() override;

  Vec2 BarrelPosition() const override { return object->TransformPoint(barrelPosition); }
  /// Mirrored with the gun.
  Vec2 BarrelDirection() const { return MirroredBarrelDirection(*object, barrelDirection); }
  void Shoot() override;
  virtual void Use(const ActivationPropagation& signal);
  virtual void Affect(Ref<Collider> collider) = 0;

  static Ref<LimbBehaviour> TryGetLimb(Ref<Collider> collider);

 private:
  Overlaps buffer;
  Ref<AudioSource> audioSource;
};

/// Freezes the limbs it is fired at stiff, and tints them.
class FreezeGunBehaviour : public EffectGunBehaviour {
 public:
  Color SkinColour{0.7f, 0.85f, 1};

  void Affect(Ref<Collider> collider) override;
};

/// Mends the limbs it is fired at; fired at a head, it also wakes and calms the person.
class HealthGunBehaviour : public EffectGunBehaviour {
 public:
  void Affect(Ref<Collider> collider) override;
};

}  // namespace game
