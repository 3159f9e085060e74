#include "world/environment/water_manager.h"

#include "core/global.h"
#include "core/physical/physical_behaviour.h"
#include "engine/reflect/describe.h"

namespace game {

COMPONENT(WaterBehaviourManager) {}

// The waters count the bodies that they hold, so a body that has left them all is dry after one step.
// When no body was counted in the last step and none has arrived since, all counts are 0 and no body is
// under water already, so a crowd on dry land is not walked.
void WaterBehaviourManager::OnPhysicsStep() {
  const std::vector<Ref<PhysicalBehaviour>>& bodies = Global::main->PhysicalObjectsInWorld;
  // Bodies arrive at the end of the list, some with the counts of a saved state.
  const Ref<PhysicalBehaviour> newest = bodies.empty() ? nullptr : bodies.back();
  const bool mayBeWet = bodiesMayBeWet || newest != newestBody;
  if (mayBeWet)
    for (const Ref<PhysicalBehaviour>& body : bodies)
      if (PhysicalBehaviour* live = body.Get()) live->underwaterMarkings = 0;

  WaterBehaviour::TakeMarks();
  BehaviourManager::OnPhysicsStep();
  bodiesMayBeWet = WaterBehaviour::TakeMarks();

  if (mayBeWet || bodiesMayBeWet)
    for (const Ref<PhysicalBehaviour>& body : bodies)
      if (PhysicalBehaviour* live = body.Get()) live->IsUnderWater = live->underwaterMarkings > 0;
  newestBody = bodies.empty() ? nullptr : bodies.back();
}

}  // namespace game
