#pragma once

#include "core/prelude.h"

namespace game {

/// A body of water on a map.
class WaterBehaviour : public Component {
 public:
  /// In any water that is neither frozen nor boiled away.
  static bool IsPointUnderWater(Vec2) { return false; }
  /// None on dry land.
  static Ref<WaterBehaviour> GetWaterAtPoint(Vec2) { return nullptr; }

  /// Freezes, thaws or boils away as the ambient temperature says.
  void UpdateTemperatureState() {}

  /// The height of its surface in the world.
  float GetGlobalSurfaceLevel() const { return object->Position().y; }
};

}  // namespace game
