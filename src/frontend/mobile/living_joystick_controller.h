#pragma once

#include <vector>

#include "core/prelude.h"

namespace game {

class ActiveHumanBehaviour;
class PhysicalBehaviour;

/// The walking controls of the people that the player steers. A change of selection lets them go.
class LivingJoystickController : public Component {
 public:
  static inline Ref<LivingJoystickController> Instance;

  /// The panel with the buttons; shown while there is someone to steer.
  Ref<GameObject> Container;
  std::vector<Ref<ActiveHumanBehaviour>> Targets;

  void OnCreate() override;
  void OnFirstFrame() override;
  void OnDisable() override { ResetOverwriteAnimation(); }

  /// The people that those bodies are part of.
  void SetTargets(const std::vector<Ref<PhysicalBehaviour>>& bodies);
  void RemoveTargets();
  void MoveToRight();
  void MoveToLeft();
  void ResetOverwriteAnimation();

 private:
  void ShowContainer(bool show);
};

}  // namespace game
