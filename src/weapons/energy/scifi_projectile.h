#pragma once

#include "core/prelude.h"

namespace game {

/// Marks a projectile of an energy weapon; it does nothing itself.
class GenericScifiProjectileBehaviour : public Component {
 public:
  LayerMask LayersToHit;
  float Speed = 1;
};

}  // namespace game
