#pragma once

#include "core/prelude.h"

namespace engine {
class Rigidbody;
}  // namespace engine

namespace game {

/// Cuts the limbs that it flies through.
class GlassShardBehaviour : public Component {
 public:
  Ref<engine::Rigidbody> Rigidbody;
  float SpeedThreshold = 5;
  /// The chance of doing no harm in a step.
  float RandomThreshold = 0.5f;

  void OnPhysicsStep() override;
};

}  // namespace game
