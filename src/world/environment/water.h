#pragma once

#include "core/prelude.h"

namespace game {

/// A body of water on a map.
class WaterBehaviour : public Component {
 public:
  /// In any water that is neither frozen nor boiled away.
  static bool IsPointUnderWater(Vec2) { return false; }
};

}  // namespace game
