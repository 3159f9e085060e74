#pragma once

#include "core/prelude.h"

namespace game {

/// Fires the shrapnel of blasts. A scene without one has none.
class GlobalShrapnelEmitter : public Component {
 public:
  static inline Ref<GlobalShrapnelEmitter> Instance;

  void EmitShrapnel(Vec2 /*position*/, int /*count*/) {}
};

}  // namespace game
