#pragma once

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_mixer.h"
#include "engine/scene/component.h"

namespace engine {
namespace audio {
class System;
}

enum class Rolloff {
  /// Half as loud at twice the distance, down to its level at `maxDistance`; it fades out far beyond that.
  Logarithmic,
  /// Evenly down to silence at `maxDistance`.
  Linear,
};

/// Plays clips from its object's place. Playback runs on real time times `pitch`, the same with or without
/// a sound device. The fields may change at any moment. A silent source costs nothing; a disabled one
/// stops, and ignores requests to play. There is no Doppler effect.
class AudioSource : public Component {
 public:
  /// What `Play` plays. Changing it ends that.
  Asset<AudioClip> clip;
  Asset<AudioMixerGroup> mixerGroup;
  float volume = 1;  // heard within 0..1
  float pitch = 1;   // the speed too: 0 holds the sound, in silence
  bool loop = false;
  /// Plays `clip` when created, and each time it is enabled again.
  bool playOnCreation = true;

  /// 1 for a sound with a place, 0 for one that is the same everywhere.
  float spatialBlend = 1;
  Rolloff rolloff = Rolloff::Logarithmic;
  float minDistance = 10;  // at full volume within it. Distances include the listener's height
  float maxDistance = 500;
  /// In degrees. From 180 up the sound comes from no side.
  float spread = 0;

  /// Starts `clip`, or starts it over.
  void Play() { PlayDelayed(0); }
  /// It counts as playing while it waits. The wait is in real seconds.
  void PlayDelayed(float seconds);
  /// Plays a clip over whatever else is playing. `scale` multiplies `volume` and may exceed 1. An empty
  /// clip is ignored.
  void PlayOneShot(const Asset<AudioClip>& oneShot, float scale = 1);
  /// Stops the one-shots too.
  void Stop();
  /// One-shots count.
  bool IsPlaying() const;

  /// Seconds into `clip`. Set while stopped, it is where the next `Play` begins.
  float PlaybackTime() const;
  void SetPlaybackTime(float seconds);

  /// The amplitudes in `clip` at this moment, times `volume`, in even bands from 0 Hz to half its sample
  /// rate (first channel, rectangular window). All 0 when it is not playing, and for a stream.
  void GetSpectrum(std::span<float> bands) const;

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class audio::System;

  /// One clip on its way.
  struct Playback {
    Asset<AudioClip> clip;
    bool oneShot = false;
    float scale = 1;
    float delay = 0;
    double seconds = 0;
    /// Its clock starts at the end of the frame, when it is first heard.
    bool begun = false;
    int voice = -1;
  };

  void Begin(Playback playback);
  /// The index of `clip`'s playback, or -1.
  int MainIndex() const;
  void Remove(int index);

  std::vector<Playback> playbacks;
  float startTime = 0;
  bool listed = false;
};

/// Beside a source: overdrives it.
class AudioDistortionFilter : public Component {
 public:
  float level = 0.5f;  // 0 (clean) to 1
};

}  // namespace engine
