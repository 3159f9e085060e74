/*
 * Registers the explosive's four tuning values as saved fields; nothing here detonates.
 */
#include "weapons/explosives/explosive_behaviour.h"

#include "engine/reflect/describe.h"

namespace game {

COMPONENT(ExplosiveBehaviour) {
  type.Saved(FIELDS(TemperatureLimit, ShotExplodeChance, ExplodesOnFragmentHit, ImpactForceThreshold));
}

}  // namespace game
