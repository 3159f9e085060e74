#pragma once

#include "core/prelude.h"

namespace game {

/// Sets off blasts.
class ExplosionCreator {
 public:
  static void Explode(Vec2 /*center*/, float /*force*/) {}
};

}  // namespace game
