#pragma once

#include "engine/audio/audio_mixer.h"
#include "engine/scene/component.h"

namespace engine {

/// Where the player hears from. The one enabled last counts; with none, the world's origin does.
class AudioListener : public Component {
 public:
  static constexpr float kUsualHeight = 10;

  /// How far it is from the plane of the world. No source is ever nearer than this.
  float height = kUsualHeight;
  float volume = 1;
  /// For sources that have no group of their own, so that none escapes the master volume.
  Asset<AudioMixerGroup> defaultGroup;

  void OnEnable() override;
  void OnDisable() override;
};

/// Beside the listener: puts everything that it hears into a room.
class AudioReverbFilter : public Component {
 public:
  // In millibels, from -10000 (silent) to 0.
  float dryLevel = 0;
  float room = -2000;

  float decayTime = 2;  // seconds
};

}  // namespace engine
