#pragma once

#include <optional>

#include "engine/physics/queries.h"
#include "weapons/explosions/explosion_creator.h"
#include "weapons/firearms/can_shoot.h"

namespace engine {
class AudioClip;
class AudioSource;
class LineRenderer;
class ParticleSystem;
class SpriteRenderer;
}  // namespace engine

namespace game {

class ActivationPropagation;
class PhysicalBehaviour;

/// Charges for a moment, then burns a thick ray into whatever is in front of it for about a second, heating
/// the air along it, and ends in a blast where the ray ended.
class RayCannonBehaviour : public CanShoot {
 public:
  Ref<game::PhysicalBehaviour> PhysicalBehaviour;
  /// In the coordinates of its own object; its second point is moved.
  Ref<engine::LineRenderer> RayRenderer;
  Ref<engine::ParticleSystem> MuzzleParticles;
  /// Moved to where the ray ends.
  Ref<engine::ParticleSystem> ImpactParticles;
  Ref<engine::ParticleSystem> ChargeUpParticles;
  Ref<engine::AudioSource> AudioSource;
  Asset<AudioClip> CannonClip;
  /// Lies midway along the ray, scaled by its length.
  Ref<engine::SpriteRenderer> GlowSprite;
  engine::LayerMask LayerMask;
  float RayCastWidth = 0.1f;   // radius
  float RayDelay = 0.296f;     // seconds of charging
  float RayDuration = 1.058f;  // seconds of burning
  float ShakeIntensity = 2;
  /// Degrees added to each cell of air along the ray at each physics step.
  float AmbientTemperatureIncrease = 30;
  float Recoil = 12;  // force
  ExplosionCreator::ExplosionParameters ExplosionParams;
  Asset<Prefab> ExplosionPrefab;
  /// Both in its own space.
  Vec2 localBarrelPosition;
  Vec2 localBarrelDirection{1, 0};
  /// From the start of the charge until the closing blast.
  bool isBusy = false;

  void OnFirstFrame() override;
  void OnDisable() override;

  Vec2 BarrelPosition() const override;
  /// Mirrored with the cannon.
  Vec2 BarrelDirection() const;
  void Shoot() override;
  void Use(const ActivationPropagation& signal);

 private:
  Routine ShotRoutine();
  /// Where the ray from the barrel ends, and what it hit there.
  Vec2 CastRay(Vec2 barrel, Vec2 direction, std::optional<RayHit>& hit) const;
  void Affect(game::PhysicalBehaviour& body, Vec2 point, Vec2 normal);
  void HeatAir(Vec2 from, Vec2 to);
  void HideRay();
};

}  // namespace game
