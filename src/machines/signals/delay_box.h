#pragma once

#include "core/prelude.h"

namespace engine {
class AudioClip;
class SpriteRenderer;
}  // namespace engine

namespace game {

class ActivationPropagation;
class PhysicalBehaviour;

/// Holds back what the wires on its body relay by a delay of its own. Its dial only shows the wait: the
/// wires apply it.
class DelayBoxBehaviour : public Component {
 public:
  static constexpr float MinDelay = 0.04f;  // seconds
  static constexpr float MaxDelay = 60;

  /// Seconds.
  float DelayModifier = 1;
  Ref<GameObject> Knob;
  Ref<game::PhysicalBehaviour> PhysicalBehaviour;
  Asset<AudioClip> Ding;
  bool isBusy = false;
  /// How far the dial has come, 0..1.
  float t = 0;

  void OnFirstFrame() override;
  void OnFrame() override;
  void OnEnable() override;
  void OnDisable() override;
  virtual void Use(const ActivationPropagation& signal);

  /// Clamped to the box's range.
  void SetDelay(float seconds);

 protected:
  /// Turns the dial once round while the wait lasts.
  virtual Routine DoLag();
  void SetKnobAngle(float degrees);
};

/// Lets the first signal through at once, then stops its wires for `DelayModifier` seconds.
class TimedGateBehaviour final : public DelayBoxBehaviour {
 public:
  static constexpr float MinDuration = 0.04f;  // seconds
  static constexpr float MaxDuration = 16;

  Ref<SpriteRenderer> GreenLight;
  Ref<SpriteRenderer> RedLight;
  Asset<AudioClip> RedlightSound;

  void OnCreate() override;
  void OnFirstFrame() override;
  void OnEnable() override;
  void OnDisable() override;
  void Use(const ActivationPropagation& signal) override;

  /// Clamped to the gate's range.
  void SetDuration(float seconds);

 private:
  Routine DoLag() override;
  void ShowOpen(bool open);
};

}  // namespace game
