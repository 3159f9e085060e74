#pragma once

#include "engine/audio/audio_listener.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/device.h"
#include "engine/math/vector.h"

namespace engine::audio {

/// A source's pitch as it is played: never negative, absurd or NaN.
float UsablePitch(const AudioSource& source);

/// The listener as it is in one frame. Private to the audio folder.
class Ear {
 public:
  explicit Ear(const AudioListener* listener);

  /// How the source sounds from here, through its mixer groups and filters.
  VoiceMix Hear(const AudioSource& source) const;
  float ReverbDecay() const { return reverbDecay; }

 private:
  float DistanceGain(const AudioSource& source, float distance) const;

  Vec2 position;
  float height = AudioListener::kUsualHeight;
  float volume = 1;
  const AudioMixerGroup* defaultGroup = nullptr;
  float dry = 1, reverb = 0, reverbDecay = 1;
};

}  // namespace engine::audio
