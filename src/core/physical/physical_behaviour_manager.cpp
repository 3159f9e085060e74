/*
 * Hands the base manager the list of bodies held in Global, by reference rather than copied.
 */
#include "core/physical/physical_behaviour_manager.h"

#include "core/global.h"
#include "engine/reflect/describe.h"

namespace game {

COMPONENT(PhysicalBehaviourManager) {}

const std::vector<Ref<PhysicalBehaviour>>& PhysicalBehaviourManager::GetCollection() {
  return Global::main->PhysicalObjectsInWorld;
}

}  // namespace game
