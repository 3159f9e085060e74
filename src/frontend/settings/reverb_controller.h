#pragma once

#include <vector>

#include "core/prelude.h"

namespace engine {
class AudioClip;
class AudioSource;
}  // namespace engine

namespace game {

/// Plays a reverberation on either side of the listener. Only mods call it.
class ReverbControllerBehaviour : public Component {
 public:
  static inline Ref<ReverbControllerBehaviour> main;

  /// `intensity` is the volume.
  static void PlayReverb(float intensity);

  std::vector<Asset<AudioClip>> ReverbSounds;
  Ref<AudioSource> LeftAudioSource;
  Ref<AudioSource> RightAudioSource;

  void OnCreate() override { main = this; }
};

}  // namespace game
