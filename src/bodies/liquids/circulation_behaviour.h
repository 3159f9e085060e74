#pragma once

#include "core/prelude.h"

namespace game {

/// The blood of one limb.
class CirculationBehaviour : public Component {
 public:
  void Cut(Vec2 /*point*/, Vec2 /*direction*/) {}
};

}  // namespace game
