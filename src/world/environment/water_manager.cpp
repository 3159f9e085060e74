#include "world/environment/water_manager.h"

#include "core/global.h"
#include "core/physical/physical_behaviour.h"
#include "engine/reflect/describe.h"

namespace game {

COMPONENT(WaterBehaviourManager) {}

// The waters count the bodies that they hold, so a body that has left them all is dry after one step.
void WaterBehaviourManager::OnPhysicsStep() {
  const std::vector<Ref<PhysicalBehaviour>>& bodies = Global::main->PhysicalObjectsInWorld;
  for (const Ref<PhysicalBehaviour>& body : bodies)
    if (PhysicalBehaviour* live = body.Get()) live->underwaterMarkings = 0;

  BehaviourManager::OnPhysicsStep();

  for (const Ref<PhysicalBehaviour>& body : bodies)
    if (PhysicalBehaviour* live = body.Get()) live->IsUnderWater = live->underwaterMarkings > 0;
}

}  // namespace game
