#pragma once

#include "core/prelude.h"

namespace game {

/// Names a grid for whoever places the object. It moves nothing.
class SnapToVanillaPixelPosition : public Component {
 public:
  float PixelSize = 1 / 35.f;
  bool Half = false;

  float snap() const { return Half ? PixelSize / 2 : PixelSize; }
};

}  // namespace game
