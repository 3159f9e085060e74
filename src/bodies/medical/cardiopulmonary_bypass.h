#pragma once

#include "core/prelude.h"

namespace engine {
class AudioClip;
class WorldText;
}  // namespace engine

namespace game {

class PhysicalBehaviour;

/// Keeps a heart beating and the blood oxygenated, through the liquid conduits that join it to heart limbs.
class CardiopulmonaryBypassMachineBehaviour : public Component {
 public:
  bool Activated = false;
  float PressureIntensity = 1;
  /// Counted by the conduits themselves, as they are set up and removed.
  int ValidConnectionCount = 0;
  Ref<game::PhysicalBehaviour> PhysicalBehaviour;
  Asset<AudioClip> ValidSound;
  Asset<AudioClip> InvalidSound;
  Ref<WorldText> StatusText;
  /// Beats per minute.
  float TargetHeartrate = 70;

  bool IsConnected() const { return ValidConnectionCount > 0; }
  /// `PressureIntensity` while it runs, else 0.
  float GetFinalIntensity() const { return enabled && Activated ? PressureIntensity : 0; }
  void PlayValidSound();
  void PlayInvalidSound();
  void UpdateStatusText();
  void UpdateActivation();
};

}  // namespace game
