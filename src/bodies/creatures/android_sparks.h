#pragma once

#include "core/prelude.h"

namespace game {

class LimbBehaviour;

/// On an android limb: a badly damaged one throws a spark now and then.
class AndroidSparkCreator : public Component {
 public:
  /// Below this share of its first health a limb sparks.
  static constexpr float kDamagedShare = 0.1f;
  /// A draw above this in a physics step sparks: once in 2000 steps on average.
  static constexpr float kSparkDraw = 0.9995f;

  Asset<Prefab> spark;

  void OnCreate() override;
  void OnPhysicsStep() override;

 private:
  Ref<LimbBehaviour> limb;
};

}  // namespace game
