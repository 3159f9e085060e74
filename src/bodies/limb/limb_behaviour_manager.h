#pragma once

#include "bodies/limb/limb_behaviour.h"
#include "core/behaviour_manager.h"

namespace game {

/// Ticks all limbs. One in a scene. It also runs the physics steps of every listed limb's circulation and
/// acceleration sensor, and the frames of its circulation and person, which the limb takes off the scene's
/// lists on its first frame.
class LimbBehaviourManager final : public BehaviourManager<LimbBehaviour> {
 public:
  /// In the order of their first frames. May hold destroyed limbs until the next frame is over.
  static std::vector<Ref<LimbBehaviour>>& Limbs();
  /// Called by a limb as it is destroyed, so that the list is cleared of it after the next frame.
  static void NoteDestroyedLimb();
  /// Whether a manager is running in the scene, to step the limbs' circulations and sensors.
  static bool IsPresent();

  void OnCreate() override;
  const std::vector<Ref<LimbBehaviour>>& GetCollection() override { return Limbs(); }
  void OnPhysicsStep() override;
  void OnFrame() override;
  void OnAfterFrame() override;
};

}  // namespace game
