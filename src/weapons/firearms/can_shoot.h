#pragma once

#include "core/prelude.h"

namespace game {

/// Any gun that a turret can fire.
class CanShoot : public Component {
 public:
  /// The muzzle, in the world.
  virtual Vec2 BarrelPosition() const = 0;
  virtual void Shoot() = 0;
};

}  // namespace game
