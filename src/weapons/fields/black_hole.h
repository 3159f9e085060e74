#pragma once

#include "core/prelude.h"

namespace game {

/// Pulls every body within reach and swallows deletable objects that come too close. Always on.
class BlackHoleBehaviour : public Component {
 public:
  float AttractionForce = 150;
  float EffectRange = 4;
  float DeletionRange = 4;
  /// The layers that its own collides with.
  LayerMask mask;

  void OnCreate() override;
  void OnPhysicsStep() override;
};

}  // namespace game
