#pragma once

#include "core/prelude.h"

namespace game {

/// What shows of a limb's injuries.
class SkinMaterialHandler : public Component {
 public:
  /// How far acid has eaten into it, 0..1.
  float AcidProgress = 0;
};

}  // namespace game
