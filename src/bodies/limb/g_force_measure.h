#pragma once

#include "core/prelude.h"

namespace engine {
class Rigidbody;
}

namespace game {

/// Measures how the velocity of the body on its object changes. Changes are per physics step.
class GForceMeasureBehaviour final : public Component {
 public:
  Vec2 Velocity() const { return velocity; }
  Vec2 VelocityLastFrame() const { return velocityLastFrame; }
  Vec2 Acceleration() const { return velocity - velocityLastFrame; }
  /// Smoothed over the last few steps.
  Vec2 SustainedAcceleration() const { return sustainedAcceleration; }

  void OnCreate() override;
  void OnPhysicsStep() override;
  void OnDisable() override;

 private:
  Ref<Rigidbody> rb;
  Vec2 velocity;
  Vec2 velocityLastFrame;
  Vec2 sustainedAcceleration;
};

}  // namespace game
