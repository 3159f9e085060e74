#include "weapons/explosions/explosive_behaviour.h"

#include "engine/reflect/describe.h"

namespace game {

COMPONENT(ExplosiveBehaviour) {
  type.Saved(FIELDS(Tag, Range, Delay, FragmentationRayCount, DismemberChance, DestroyOnExplode,
                    ShouldCreateKillzone));
  type.Saved(FIELDS(ArmOnUse, ExplodesOnFragmentHit, MinChargeToExplode, ImpactForceThreshold,
                    ExplodeBurnProgressThreshold, TemperatureLimit, ShotExplodeChance));
}

}  // namespace game
