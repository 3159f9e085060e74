#pragma once

#include <string>

#include "core/prelude.h"

namespace engine {
class AudioMixer;
}

namespace game {

/// Pushes the sound preferences into the mixer.
class MixerControllerBehaviour : public Component {
 public:
  Asset<AudioMixer> Mixer;
  // The names of the mixer's parameters.
  std::string MasterKey;
  std::string SoundEffectsKey;
  std::string UserInterfaceKey;
  std::string AmbienceKey;
  std::string AmbienceCutoffKey;

  void OnFirstFrame() override { Sync(); }
  void Sync();
  /// From a slider's 0..1 to decibels.
  static float ScaleVolume(float share);
};

}  // namespace game
