#pragma once

#include "bodies/liquids/blood_container.h"

namespace engine {
class AudioSource;
class Sprite;
class SpriteRenderer;
}  // namespace engine

namespace game {

class ActivationPropagation;
class PhysicalBehaviour;

/// Pressurises or depressurises whatever a liquid conduit joins it to, and holds no liquid itself: a conduit
/// evens out the two measured pressures, so a pushing pump drives the container's liquid out through its
/// other conduits, and a pulling one draws liquid in. It shakes while it runs.
class LiquidPumpBehaviour : public BloodContainer {
 public:
  PressureDirection Mode = PressureDirection::None;

  /// What the display shows in each mode, as its "_LEDMultiply" texture.
  Asset<Sprite> Push;
  Asset<Sprite> Pull;
  Asset<Sprite> Idle;
  Ref<SpriteRenderer> DisplayRenderer;
  float VibrateForce = 0;
  float VibrateRotationSpeed = 0;  // radians per second
  Ref<game::PhysicalBehaviour> PhysicalBehaviour;
  /// Its motor, heard while it runs: a little lower when it pulls.
  Ref<engine::AudioSource> audioSource;
  /// Raised when its mode changes: for the click of its switch.
  Event<> OnSwitch;

  Vec2 Limits() const override { return {0, 1}; }
  bool AllowsOverflow() const override { return false; }
  bool AllowsTransfer() const override { return false; }
  PressureDirection Pressure() const override { return Mode; }

  void OnFirstFrame() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnPhysicsStep() override;
  void Use(const ActivationPropagation& signal);

  /// Ignored while the pump is disabled.
  void SetMode(PressureDirection mode);
  void NextMode();
  void PreviousMode();
  void UpdateDisplayTexture();
  /// Runs the motor's sound in either pressurising mode, and stops it when idle or disabled.
  void UpdateSound();
  const Asset<Sprite>& GetTargetDisplayTexture() const;
  /// In the body's own axes.
  Vec2 ForceVector() const;
};

}  // namespace game
