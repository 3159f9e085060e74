#pragma once

// Sound as a whole, for the program's start, the frame loop and tests. Components need audio_source.h.

#include "engine/audio/audio_source.h"

namespace engine::audio {

/// Until one of the next two is called, everything plays in silence. This one also leaves it so, with a
/// warning in the log, when there is no sound device.
void OpenSpeakers();
/// From now on each frame is mixed into memory, for `TakeHeard`.
void OpenLoopback();

inline constexpr int kLoopbackRate = 44100;
/// What the loopback has mixed since the last call: left and right samples in turn.
std::vector<float> TakeHeard();

struct StartedClip {
  Asset<AudioClip> clip;
  Ref<AudioSource> source;
  /// The source's times the one-shot's, before distance and mixer.
  float volume;
  int frame;
};
/// The clips started since the last call, oldest first; at least the latest thousand. Needs no device.
std::vector<StartedClip> TakeStarted();

/// How many clips have a voice of the device. Of more than `kMostHeard`, the loudest do.
int HeardCount();
inline constexpr int kMostHeard = 64;

/// Once a frame, after the callbacks that may start or move a sound.
void Update();

}  // namespace engine::audio
