#pragma once

#include "core/prelude.h"

namespace engine {
class AudioSource;
class ParticleSystem;
class SpriteRenderer;
}  // namespace engine

namespace game {

class ActivationPropagation;
class PhysicalBehaviour;

/// Holds its body at a charge while switched on, after a warm-up, and shakes and hums as it runs.
class GeneratorBehaviour : public Component {
 public:
  /// May be absent: run while it is on.
  Ref<ParticleSystem> particles;
  Ref<PhysicalBehaviour> physicalBehaviour;
  bool Activated = false;
  /// Held once it has warmed up.
  float TargetCharge = 100;
  Ref<AudioSource> generatorAudioSource;
  /// Of the warm-up, per frame at 60 frames a second: a full one takes 1 / (60 × this) seconds.
  float TargetEnergyReachSpeed = 1;
  bool Vibrate = false;
  float VibrateForce = 0;
  /// Radians per second at which the shaking force turns.
  float VibrateRotationSpeed = 0;
  /// 0..1.
  float WarmupProgress = 0;
  /// No warm-up, and the charge drops to 0 when it is switched off: a battery.
  bool InstantChargeChange = false;
  /// Raised when it is switched on or off: for the click of a switch.
  Event<> OnSwitch;

  /// The shaking force at full warm-up, in the body's own frame.
  Vec2 ForceVector() const;

  void OnCreate() override;
  void OnFirstFrame() override;
  void OnFrame() override;
  void OnPhysicsStep() override;
  void OnBeforeDraw() override;
  void OnDisable() override;
  void Use(const ActivationPropagation& signal);

  /// Brings the sound and the exhaust in line with `Activated`.
  void UpdateActivation();

 private:
  Ref<SpriteRenderer> renderer;
};

/// Shows how full the generator on its parent object is.
class BatteryGlow : public Component {
 public:
  Ref<GeneratorBehaviour> Generator;

  void OnFirstFrame() override;
  void OnAfterFrame() override;

 private:
  Ref<SpriteRenderer> glow;
  Color color;
};

}  // namespace game
