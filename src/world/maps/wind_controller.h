#pragma once

#include "core/prelude.h"

namespace engine {
class WindZone;
}

namespace game {

/// Lets the wind of its object's zone rise, fall and veer with slow noise.
class WindControllerBehaviour : public Component {
 public:
  Ref<engine::WindZone> windZone;
  float BaseStrength = 3;

  void OnCreate() override;
  void OnFrame() override;
};

}  // namespace game
