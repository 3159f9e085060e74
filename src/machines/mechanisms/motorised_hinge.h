#pragma once

#include "core/prelude.h"

namespace engine {
class AudioSource;
class HingeJoint;
class SpriteRenderer;
}  // namespace engine

namespace game {

class ActivationPropagation;
class PhysicalBehaviour;

/// A servo: drives its hinge to the target angle while switched on, and back to 0 while off, slowing as it
/// nears the angle. Charge on its body adds to its torque.
class MotorisedHingeBehaviour : public Component {
 public:
  static constexpr float MaxSpeed = 10;  // the gain that the dialog allows
  /// Joint speeds above this hum, in degrees per second.
  static constexpr float kAudibleSpeed = 5;

  bool Activated = false;
  float Delta = 90;  // degrees
  /// Degrees per second for each degree still to go.
  float Speed = 1;
  float Force = 1;  // torque, before charge
  /// Optional: shows the target angle.
  Ref<GameObject> IndicatorArm;
  Ref<engine::AudioSource> AudioSource;
  Ref<HingeJoint> Hinge;
  Ref<game::PhysicalBehaviour> PhysicalBehaviour;
  float VolumeMultiplier = 0.5f;

  void OnEnable() override;
  void OnDisable() override;
  void OnFirstFrame() override;
  void OnPhysicsStep() override;
  void Use(const ActivationPropagation& signal);

  void SetDelta(float degrees);
  void SetSpeed(float gain) { Speed = Clamp(gain, 0, MaxSpeed); }
  void ToggleActivation() { Activated = !Activated; }
  /// Mirrored, the servo turns the other way.
  float GetScaledDelta() const;

 private:
  void UpdateSound();
};

/// Spins its hinge at a steady speed while switched on, and brakes it to a stop while off. A red signal
/// reverses it.
class RotorBehaviour : public Component {
 public:
  static constexpr float MaxSpeed = 8000;  // degrees per second
  static constexpr float kBaseTorque = 100;
  static constexpr float kTorquePerCharge = 4;

  bool Activated = false;
  float Speed = 1;  // degrees per second
  Ref<HingeJoint> Hinge;
  /// Nothing plays it.
  Ref<engine::AudioSource> AudioSource;
  Ref<game::PhysicalBehaviour> PhysicalBehaviour;
  Ref<SpriteRenderer> ActiveLight;

  void OnEnable() override;
  void OnDisable() override;
  void OnFirstFrame() override;
  void OnPhysicsStep() override;
  void Use(const ActivationPropagation& signal);

  void SetSpeed(float degreesPerSecond) { Speed = Clamp(degreesPerSecond, -MaxSpeed, MaxSpeed); }
  void Reverse() { SetSpeed(-Speed); }
  /// Mirrored, the rotor turns the other way.
  float GetScaledSpeed() const;

 private:
  void ShowLight();
};

}  // namespace game
