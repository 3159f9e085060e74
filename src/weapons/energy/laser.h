#pragma once

#include "core/prelude.h"

namespace game {

class HoverboxBehaviour;

class LaserBehaviour : public Component {
 public:
  /// How many energy wires link it to a hover box, and the box that was linked last.
  int ConnectedEggs = 0;
  Ref<HoverboxBehaviour> hv;
};

}  // namespace game
