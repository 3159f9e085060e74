#pragma once

#include "core/prelude.h"

namespace engine {
class Renderer;
}

namespace game {

class CirculationBehaviour;

/// Makes an organ throb, the harder and faster the more its limb holds. The renderer needs
/// "Materials/OrganPulse".
class OrganPulseBehaviour : public Component {
 public:
  Ref<CirculationBehaviour> circulationController;
  Ref<Renderer> renderer;

  void OnFrame() override;
};

}  // namespace game
