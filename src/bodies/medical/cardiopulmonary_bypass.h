#pragma once

#include "core/prelude.h"

namespace engine {
class AudioClip;
class AudioSource;
class WorldText;
}  // namespace engine

namespace game {

class PhysicalBehaviour;

/// Keeps a heart beating and the blood oxygenated, through the liquid conduits that join it to heart limbs.
/// A conduit to anything else is refused, and the screen says why for a while.
class CardiopulmonaryBypassMachineBehaviour : public Component {
 public:
  bool Activated = false;
  float PressureIntensity = 1;
  /// Counted by the conduits themselves, as they are set up and removed.
  int ValidConnectionCount = 0;
  Ref<game::PhysicalBehaviour> PhysicalBehaviour;
  /// Optional: what it sounds like while it runs.
  Ref<AudioSource> LoopSource;
  Asset<AudioClip> ValidSound;
  Asset<AudioClip> InvalidSound;
  /// Shown while it runs.
  Ref<GameObject> Cosmetics;
  Ref<WorldText> StatusText;
  /// Beats per minute.
  float TargetHeartrate = 70;

  bool IsConnected() const { return ValidConnectionCount > 0; }
  /// `PressureIntensity` while it runs, else 0.
  float GetFinalIntensity() const { return enabled && Activated ? PressureIntensity : 0; }

  void OnFirstFrame() override;
  void OnEnable() override;
  void OnDisable() override;
  /// Switches it on or off.
  void Use();

  void PlayValidSound();
  void PlayInvalidSound();
  void UpdateStatusText();
  /// Shows and sounds whether it runs.
  void UpdateActivation();
};

}  // namespace game
