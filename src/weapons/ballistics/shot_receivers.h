#pragma once

#include <vector>

#include "weapons/ballistics/shot.h"

namespace game {

class DisplayBehaviour;

/// Passes the shots that its object takes on to others.
class ShotMessagePropagator final : public Component {
 public:
  std::vector<Ref<GameObject>> Targets;

  void Shot(const game::Shot& shot);
};

/// Tells the player the damage of each shot that it takes, on the display of its own object too.
class DebugTargetDamageMeter final : public Component {
 public:
  void OnCreate() override;
  void Shot(const game::Shot& shot);

 private:
  Ref<DisplayBehaviour> display;
};

}  // namespace game
