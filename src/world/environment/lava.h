#pragma once

#include "core/prelude.h"

namespace game {

/// A pool of lava on a map.
class LavaBehaviour : public Component {
 public:
  static bool IsPointInLava(Vec2) { return false; }
};

}  // namespace game
