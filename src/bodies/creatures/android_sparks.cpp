/*
 * Watches the limb on its own object and, once health falls below a tenth of `InitialHealth`
 * (under 10 of 100), spawns the spark effect at random physics steps.
 */
#include "bodies/creatures/android_sparks.h"

#include "bodies/limb/limb_behaviour.h"
#include "core/pools/object_pool.h"
#include "engine/reflect/describe.h"

namespace game {

COMPONENT(AndroidSparkCreator) { type.Authored(FIELDS(spark)); }

void AndroidSparkCreator::OnCreate() { limb = object->GetComponent<LimbBehaviour>(); }

void AndroidSparkCreator::OnPhysicsStep() {
  if (!limb || limb->Health >= kDamagedShare * limb->InitialHealth) return;
  if (Random::Value() > kSparkDraw && spark) SpawnEffect(spark, object->Position());
}

}  // namespace game
