#pragma once

#include "core/prelude.h"

namespace game {

/// The base of every placed connection, which can be pointed at and deleted.
class Hover : public Component {
 public:
  static inline Ref<Hover> CurrentlyHovering;

  virtual void OnUserDelete() = 0;
};

}  // namespace game
