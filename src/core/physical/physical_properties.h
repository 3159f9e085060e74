#pragma once

#include <vector>

#include "core/physical/stabbing.h"
#include "core/prelude.h"

namespace engine {
class AudioClip;
class PhysicsMaterial;
}  // namespace engine

namespace game {

/// What a body is made of. Profiles are shared, live under "PhysicalProperties/", and never change in play.
class PhysicalProperties : public Resource {
 public:
  /// Friction and bounce, for a rigid body that has none of its own.
  Asset<PhysicsMaterial> PhysicMaterial;

  // Stabbing
  bool Sharp = false;
  /// Multiplies the speed that a stab needs, and how firmly the blade then sticks.
  float SharpForceThresholdMultiplier = 1;
  float LodgeStrengthMultiplier = 1;
  std::vector<SharpAxis> SharpAxes;
  /// 0..1. Nothing stabs a body at or below 0.01.
  float Softness = 0;

  // Bullets, water and magnets
  float BulletSpeedAbsorptionPower = 0;
  float Brittleness = 0;  // 0..1
  float Buoyancy = 0;
  float MagneticAttractionIntensity = 0;

  // Fire, heat and charge
  /// 0..1: how likely a flame is to catch. At 0 the body cannot burn at all.
  float Flammability = 0;
  float Burnrate = 0;  // 0..1
  /// Degrees Celsius. Above it the body chars and may ignite; burning heats it to three times as much.
  float BurningTemperatureThreshold = 5000;
  /// 0..1. Keep it low on what should burn, or whatever the body touches cools the fire out.
  float HeatTransferSpeedMultiplier = 1;
  bool Conducting = false;

  // Sounds
  std::vector<Asset<AudioClip>> SizzleSounds;
  std::vector<Asset<AudioClip>> SoftImpact;
  std::vector<Asset<AudioClip>> HardImpact;
  /// Multiplies the impulse that chooses between soft and hard, and so the volume as well.
  float ImpactIntensityMutliplier = 1;
  float HitVolumeMultiplier = 1;
  Asset<AudioClip> SlidingLoop;
  /// Played by the victim.
  std::vector<Asset<AudioClip>> StabSound;

  // Effects
  /// Shown where a bullet enters or leaves, with its y axis out of the surface.
  Asset<Prefab> ShotImpact;
  /// For mods. Whether `ShotImpact` is pooled is decided by its tag.
  bool IsPoolable = false;
  bool SparksOnSlide = false;

  bool CanBurn() const { return Flammability > kSmallestFloat; }
};

}  // namespace game
