#pragma once

#include <vector>

#include "core/prelude.h"

namespace engine {
class HingeJoint;
class LineRenderer;
class Rigidbody;
}  // namespace engine

namespace game {

class ActivationPropagation;

/// The motor in an electric bike's wheel. Any signal switches it.
class EBikeBehaviour : public Component {
 public:
  bool Activated = false;
  /// Degrees per second of the wheel's motor.
  float Speed = 100;
  /// On the frame, joined to the driven wheel.
  Ref<HingeJoint> Hinge;

  void OnFirstFrame() override;
  void Use(const ActivationPropagation& signal);
  /// Sets the motor's speed for the way the bike faces, and runs it while it is switched on.
  void UpdateMotor();
};

/// An old tracked vehicle: while driving, every wheel spins at a fixed speed, and the track is drawn round
/// them.
class tankController : public Component {
 public:
  static constexpr float kWheelSpeed = 1256;  // degrees per second
  /// The share of its spin that an idle wheel keeps each step.
  static constexpr float kIdleSpinKept = 0.01f;
  std::vector<Ref<Rigidbody>> wheels;
  Ref<GameObject> node1;
  Ref<GameObject> node2;
  Ref<LineRenderer> track;
  /// How far below each wheel's centre the track runs, in the vehicle's own units: it grows with the vehicle.
  float trackBelowWheel = 0.32f;
  std::vector<Vec2> points;
  bool driving = false;

  void OnPhysicsStep() override;
  void OnFrame() override;
  void Use(const ActivationPropagation& signal);
};

}  // namespace game
