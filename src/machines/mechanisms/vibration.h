#pragma once

#include "core/prelude.h"

namespace game {

class PhysicalBehaviour;

/// Shakes its body in a circle, in the body's own axes, as hard as its owner asks.
class VibrationBehaviour : public Component {
 public:
  /// Written by the machine that drives it.
  float VibrateForce = 0;
  float VibrateRotationSpeed = 60;  // radians per second

  void OnCreate() override;
  void OnPhysicsStep() override;

  Vec2 ForceVector() const;

 private:
  Ref<game::PhysicalBehaviour> body;
};

}  // namespace game
