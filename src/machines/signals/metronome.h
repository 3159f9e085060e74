#pragma once

#include "core/fixed_interval_distributor.h"
#include "core/prelude.h"

namespace engine {
class AudioClip;
}

namespace game {

class ActivationPropagation;
class PhysicalBehaviour;

/// Sends a pulse on every channel at a steady rate while it is switched on. Charged, it loses the beat.
class MetronomeBehaviour : public Component {
 public:
  static constexpr float MinTempo = 0.125f;  // Hz
  static constexpr float MaxTempo = 32;

  /// Hz.
  float TempoModifier = 1;
  /// The hand's swing over one beat, read 0..1 from one end to the other.
  Curve HandCurve;
  Ref<GameObject> Hand;
  /// Degrees to each side.
  float TickAngleBound = 11;
  Ref<game::PhysicalBehaviour> PhysicalBehaviour;
  Asset<AudioClip> Tick;
  bool Activated = false;

  /// Hz: the set rate, wandering while the body is charged.
  float CurrentTempo() const;

  void OnFirstFrame() override;
  void OnFrame() override;
  void OnDisable() override;
  void Use(const ActivationPropagation& signal);

  /// Clamped to the metronome's range.
  void SetTempo(float hertz);
  /// A check for the workbench: it keeps the metronome off and says so.
  void TestBehaviourInEditor();

 private:
  void SwitchUpdate();
  void SwingHand(float dt);

  float animationTimer = 0;  // beats
  float seed = 0;
  FixedIntervalDistributor distributor;
};

}  // namespace game
