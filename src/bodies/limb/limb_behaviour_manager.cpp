#include "bodies/limb/limb_behaviour_manager.h"

#include "engine/reflect/describe.h"

namespace game {
namespace {

struct AllLimbs : std::vector<Ref<LimbBehaviour>> {};

}  // namespace

COMPONENT(LimbBehaviourManager) {}

std::vector<Ref<LimbBehaviour>>& LimbBehaviourManager::Limbs() { return Service<AllLimbs>(); }

// Limbs have nothing to do after the frame. Dropping the destroyed ones here, all at once, keeps the
// clearing of a crowd linear.
void LimbBehaviourManager::OnAfterFrame() {
  std::erase_if(Limbs(), [](Ref<LimbBehaviour> limb) { return !limb; });
}

}  // namespace game
