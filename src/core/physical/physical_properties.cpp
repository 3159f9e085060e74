/*
 * Declares which PhysicalProperties fields are authored in an asset, in groups that roughly follow
 * the sections of the class, so a new field that assets should set has to be named here as well as
 * in the class.
 */
#include "core/physical/physical_properties.h"

#include "engine/reflect/describe.h"

namespace game {

ASSET(PhysicalProperties) {
  type.Authored(FIELDS(PhysicMaterial, Sharp, SharpForceThresholdMultiplier, LodgeStrengthMultiplier,
                       SharpAxes, Softness));
  type.Authored(FIELDS(BulletSpeedAbsorptionPower, Brittleness, Buoyancy, MagneticAttractionIntensity));
  type.Authored(
      FIELDS(Flammability, Burnrate, BurningTemperatureThreshold, HeatTransferSpeedMultiplier, Conducting));
  type.Authored(FIELDS(SizzleSounds, SoftImpact, HardImpact, ImpactIntensityMutliplier, HitVolumeMultiplier,
                       SlidingLoop, StabSound));
  type.Authored(FIELDS(ShotImpact, IsPoolable, SparksOnSlide));
}

}  // namespace game
