#include "bodies/limb/limb_behaviour_manager.h"

#include "engine/reflect/describe.h"

namespace game {
namespace {

struct AllLimbs : std::vector<Ref<LimbBehaviour>> {
  /// A limb has been destroyed since the list was last cleared of them.
  bool holdsDestroyed = false;
};

}  // namespace

COMPONENT(LimbBehaviourManager) {}

std::vector<Ref<LimbBehaviour>>& LimbBehaviourManager::Limbs() { return Service<AllLimbs>(); }

void LimbBehaviourManager::NoteDestroyedLimb() { Service<AllLimbs>().holdsDestroyed = true; }

// Limbs have nothing to do after the frame. Dropping the destroyed ones here, all at once, keeps the
// clearing of a crowd linear; a frame in which none went does not walk the list.
void LimbBehaviourManager::OnAfterFrame() {
  AllLimbs& limbs = Service<AllLimbs>();
  if (!std::exchange(limbs.holdsDestroyed, false)) return;
  std::erase_if(limbs, [](Ref<LimbBehaviour> limb) { return !limb; });
}

}  // namespace game
