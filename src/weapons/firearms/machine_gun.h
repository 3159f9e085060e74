#pragma once

#include <vector>

#include "weapons/ballistics/ballistics_emitter.h"
#include "weapons/firearms/barrel.h"
#include "world/view/distant_sound.h"

namespace engine {
class ParticleSystem;
class Rigidbody;
}  // namespace engine

namespace game {

class ActivationPropagation;

/// A heavy mounted gun whose bullets are always visible. Electric charge makes it fire faster.
class MachineGunBehaviour : public Component {
 public:
  /// In its own space.
  Vec2 barrelPosition;
  Vec2 barrelDirection;
  Asset<game::Cartridge> Cartridge;
  bool ExplosiveRounds = false;
  ExplosionCreator::ExplosionParameters ExplosionSettings;
  bool Automatic = true;
  float FireRateMultiplier = 1;
  float ShockwaveIntensity = 0.25f;

  /// At the muzzle.
  Ref<ParticleSystem> Effect;
  /// Both must remove themselves.
  Asset<Prefab> ImpactEffect;
  Asset<Prefab> RicochetEffect;
  std::vector<Asset<AudioClip>> Sounds;
  Ref<engine::AudioSource> AudioSource;
  DistantSoundBehaviour::SoundType DistantSound = DistantSoundBehaviour::SoundType::None;

  game::BallisticsEmitter BallisticsEmitter;

  void OnCreate() override;
  void OnFrame() override;
  void OnDestroy() override { BallisticsEmitter.Dispose(); }

  Vec2 BarrelPosition() const { return object->TransformPoint(barrelPosition); }
  Vec2 BarrelDirection() const { return MirroredBarrelDirection(*object, barrelDirection); }

  virtual void Use(const ActivationPropagation& signal);
  void Shoot();

 private:
  /// What its bullets do where they go into a body, come out of it and glance off it.
  void OnEntry(const game::BallisticsEmitter::CallbackParams& hit) const;
  void OnExit(const game::BallisticsEmitter::CallbackParams& hit) const;
  void OnRicochet(const game::BallisticsEmitter::CallbackParams& hit) const;
  void ShowImpact(const game::BallisticsEmitter::CallbackParams& hit, float size) const;

  Ref<Rigidbody> rigidbody;
  Ref<PhysicalBehaviour> phys;
  /// Seconds of use since the last shot.
  float t = 0;
};

/// A shell that flies as an object along its x axis, sinking, and bursts on what it meets.
class MachineGunProjectileBehaviour final : public Component {
 public:
  float UnitsPerSecond = 1;

  void OnFrame() override;

 private:
  float drop = 0;
};

}  // namespace game
