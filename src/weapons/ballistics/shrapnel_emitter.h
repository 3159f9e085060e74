#pragma once

#include "weapons/ballistics/ballistics_emitter.h"

namespace game {

/// Fires the shrapnel of blasts. A scene without one has none.
class GlobalShrapnelEmitter : public Component {
 public:
  static inline Ref<GlobalShrapnelEmitter> Instance;

  Asset<game::Cartridge> Cartridge;
  LayerMask LayersToHit;
  LayerMask WaterLayer;

  void OnCreate() override;
  void OnDestroy() override { emitter.Dispose(); }

  /// In all directions, a step later: by then whatever exploded is out of the way.
  void EmitShrapnel(Vec2 position, int amount) { StartRoutine(EmitSoon(position, amount)); }

 private:
  Routine EmitSoon(Vec2 position, int amount);

  BallisticsEmitter emitter;
};

}  // namespace game
