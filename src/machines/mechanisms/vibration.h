#pragma once

#include "core/prelude.h"

namespace engine {
class Rigidbody;
}  // namespace engine

namespace game {

/// Shakes its body in a circle, in the body's own axes, as hard as its owner asks. It needs a rigid body on
/// its own object.
class VibrationBehaviour : public Component {
 public:
  /// Written by the machine that drives it; 0 is still.
  float VibrateForce = 0;
  float VibrateRotationSpeed = 60;  // radians per second

  void OnCreate() override;
  void OnPhysicsStep() override;

  /// Turns at `VibrateRotationSpeed` with the game's clock.
  Vec2 ForceVector() const;

 private:
  Ref<Rigidbody> rb;
};

}  // namespace game
