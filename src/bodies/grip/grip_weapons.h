#pragma once

#include "core/prelude.h"

namespace game {

/// On a person: lets the player have its first hand take up the nearest thing, pointing along the hand.
class GripWeaponsBehaviour : public Component {
 public:
  void OnFirstFrame() override;

  /// Both hands let go first. Needs two hands.
  void PickUpNearestWeapon();
};

}  // namespace game
