#pragma once

#include <vector>

#include "core/prelude.h"

namespace engine {
class Collider;
}

namespace game {

/// A pool of lava on a map.
class LavaBehaviour : public Component {
 public:
  static inline std::vector<Ref<LavaBehaviour>> lavas;

  float LavaTemperature = 975;  // degrees Celsius
  Ref<engine::Collider> Trigger;

  static bool IsPointInLava(Vec2) { return false; }
  static Ref<LavaBehaviour> GetLavaAtPoint(Vec2) { return nullptr; }
};

}  // namespace game
