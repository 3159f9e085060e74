#pragma once

#include "core/prelude.h"

namespace game {

/// A shot that drops as it flies and knocks out whom it hits.
class StunnerBehaviour : public Component {
 public:
  float Speed = 1;
  float Gravity = 1;
  Asset<Prefab> ImpactEffect;
  LayerMask mask;

  void OnFrame() override;
  /// Where it heads now.
  Vec2 Direction() const;

 private:
  float t = 0;  // the drop so far
};

}  // namespace game
