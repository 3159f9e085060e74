#pragma once

// An older, simpler kind of aircraft, kept for the contraptions and mods that use it: a body with thrust,
// and wings that lift it and burst into flame when it crashes.

#include "core/prelude.h"

namespace engine {
class ParticleSystem;
class Rigidbody;
struct Collision;
}  // namespace engine

namespace game {

class ActivationPropagation;

/// Thrust along its own axis while it is switched on. A hard landing ruptures the fuel tanks of its wings.
class PlaneBehaviour : public Component {
 public:
  static constexpr float kRuptureImpulse = 85;

  float speed = 0;  // thrust
  /// Shown and heard while the engine runs, such as a spinning propeller and its loop. May be left out.
  Ref<GameObject> Engine;
  Ref<engine::Rigidbody> rigidbody;
  bool activated = false;

  void OnCreate() override;
  void OnFirstFrame() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnPhysicsStep() override;
  void Use(const ActivationPropagation& signal);
  void OnCollisionEnter2D(const Collision& collision);

 private:
  void ShowEngine();
};

/// Lift that grows with the speed along the wing, and a turn toward the way it flies.
class WingBehaviour : public Component {
 public:
  static constexpr float kRuptureImpulse = 30;

  float LiftForce = 0;
  /// Where the lift acts.
  Ref<GameObject> liftPosition;
  Ref<ParticleSystem> fireParticle;
  Ref<PlaneBehaviour> plane;
  Ref<engine::Rigidbody> rigidbody;
  bool ruptured = false;

  void OnCreate() override;
  void OnPhysicsStep() override;
  void OnCollisionEnter2D(const Collision& collision);
  /// Once: flames, a blast at the wing, and the plane's engine dies.
  void FuelTankRupture();
};

}  // namespace game
