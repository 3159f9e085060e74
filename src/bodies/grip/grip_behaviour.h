#pragma once

#include "core/prelude.h"

namespace game {

/// A hand that can hold things.
class GripBehaviour : public Component {
 public:
  bool isHolding = false;

  void DropObject() { isHolding = false; }
};

}  // namespace game
