#pragma once

#include "bodies/limb/limb_behaviour.h"
#include "core/behaviour_manager.h"

namespace game {

/// Ticks all limbs. One in a scene.
class LimbBehaviourManager final : public BehaviourManager<LimbBehaviour> {
 public:
  /// In the order of their first frames. May hold destroyed limbs until the next frame is over.
  static std::vector<Ref<LimbBehaviour>>& Limbs();
  /// Called by a limb as it is destroyed, so that the list is cleared of it after the next frame.
  static void NoteDestroyedLimb();

  const std::vector<Ref<LimbBehaviour>>& GetCollection() override { return Limbs(); }
  void OnAfterFrame() override;
};

}  // namespace game
