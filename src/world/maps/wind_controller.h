#pragma once

#include "core/prelude.h"

namespace engine {
class WindZone;
}

namespace game {

/// Lets the wind of its object's zone rise, fall and veer with slow noise. It also tells the weather's
/// shaders, through the global "_Wind", so that rain slants and snow drifts with the particles.
class WindControllerBehaviour : public Component {
 public:
  Ref<engine::WindZone> windZone;
  float BaseStrength = 3;

  void OnCreate() override;
  void OnFrame() override;
  void OnDestroy() override;
};

}  // namespace game
