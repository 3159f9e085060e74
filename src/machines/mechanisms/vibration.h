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

/// A part that spins for show, speeding up while it is told to and slowing down by itself.
class CosmeticRotationBehaviour : public Component {
 public:
  bool ShouldRotate = false;
  float TargetSpeed = 720;  // degrees per second
  /// The share of the gap to the target speed that it closes in a second.
  float Acceleration = 1.5f;
  /// The share of its speed that it loses in a second.
  float Damping = 0.5f;

  void OnFrame() override;

 private:
  float speed = 0;  // degrees per second
};

}  // namespace game
