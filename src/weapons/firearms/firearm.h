#pragma once

#include <vector>

#include "weapons/ballistics/ballistics_emitter.h"
#include "weapons/firearms/can_shoot.h"
#include "world/view/distant_sound.h"

namespace engine {
class ParticleSystem;
class Rigidbody;
}  // namespace engine

namespace game {

class ActivationPropagation;

/// A conventional gun. It needs a `Cartridge`, a `barrelDirection` and `LayersToHit`.
class FirearmBehaviour : public CanShoot {
 public:
  /// All four in its own space.
  Vec2 barrelPosition;
  Vec2 barrelDirection;
  Vec2 casingPosition;
  Vec2 casingDirection;

  Asset<game::Cartridge> Cartridge;
  LayerMask LayersToHit;
  int BulletsPerShot = 1;
  /// The spread is this times all the multipliers, and never below 0.0025.
  float InitialInaccuracy = 0.001f;
  std::vector<float> InaccuracyMultipliers;
  /// Bullets carry the gun's own charge.
  bool ApplyCharge = false;
  float ShotHeatMultiplier = 1;
  bool MuzzleShockwave = true;
  /// Has no effect.
  bool StartInCollider = true;

  /// Seconds from the trigger to the shot.
  float FireDelay = 0;
  bool Automatic = false;
  float AutomaticFireInterval = 0.05f;  // seconds
  /// Leaves the trigger to another component.
  bool IgnoreUse = false;

  std::vector<Asset<AudioClip>> ShotSounds;
  /// For a gun with a delay.
  Asset<AudioClip> TriggerSound;
  float ShotVolume = 1;
  DistantSoundBehaviour::SoundType DistantSound = DistantSoundBehaviour::SoundType::None;

  /// Made anew for each shot, so it must remove itself.
  Asset<Prefab> MuzzleFlashEffectOverride;
  bool EjectShells = true;
  bool UseCustomCasingTexture = true;
  float CasingSizeMultiplier = 1;

  Event<> OnFire;
  Ref<PhysicalBehaviour> Phys;
  game::BallisticsEmitter BallisticsEmitter;

  void OnCreate() override;
  void OnFrame() override;
  void OnDestroy() override { BallisticsEmitter.Dispose(); }

  Vec2 BarrelPosition() const override;
  /// As long as the gun's scale makes it.
  Vec2 BarrelDirection() const { return object->TransformVector(barrelDirection); }
  Vec2 CasingPosition() const { return object->TransformPoint(casingPosition); }
  Vec2 CasingDirection() const { return object->TransformDirection(casingDirection); }
  float GetInaccuracyMultiplier() const;

  virtual void Use(const ActivationPropagation& signal);
  void Shoot() override;
  /// Shoots if it is automatic and the next shot is due.
  void ShootContinuous();
  /// The shots since the trigger was last pulled.
  int ShotIndex() const { return shotIndex; }
  void ResetIndex() { shotIndex = 0; }

 private:
  void CreateEffects();
  void SetTraversalSettings();
  void PlayShotSounds();
  void ShowMuzzleFlash();
  void PlayEffect(ParticleSystem& effect, Vec2 position, Vec2 direction, float size);
  void Fire();

  Ref<Rigidbody> rigidbody;
  Ref<AudioSource> audioSource;
  Ref<ParticleSystem> muzzleFlash;
  Ref<ParticleSystem> casings;
  /// Seconds since the last shot.
  float timer = 0;
  int shotIndex = 0;
};

}  // namespace game
