#pragma once

#include "core/prelude.h"

namespace engine {
class AudioSource;
}  // namespace engine

namespace game {

class ActivationPropagation;
class CosmeticRotationBehaviour;
class PhysicalBehaviour;

/// An outboard motor: under water and switched on, it pushes along its own axis, the harder for its charge.
/// Red reverses it.
class BoatMotorBehaviour : public Component {
 public:
  /// Below this length a direction counts as none.
  static constexpr float kShortestDirection = 0.00001f;
  /// Of the propeller's spin, kept over a second, in water and out of it.
  static constexpr float kDampingInWater = 0.3f;
  static constexpr float kDampingInAir = 0.6f;

  bool Activated = false;
  /// Newtons; the sign is the gear.
  float Force = 0;
  /// In the motor's own axes.
  Vec2 LocalDirection{1, 0};
  Ref<AudioSource> MotorSound;
  float VisualRotationSpeed = 7000;  // degrees per second
  Ref<CosmeticRotationBehaviour> CosmeticRotation;

  void OnCreate() override;
  void OnFirstFrame() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnPhysicsStep() override;
  void OnFrame() override;

  void Use(const ActivationPropagation& signal);
  void Reverse();

 private:
  void UpdateSound();

  Ref<PhysicalBehaviour> body;
  bool started = false;
};

}  // namespace game
