/*
 * Turns requests to play, stop and seek into a list of playbacks, which the audio system moves
 * along and gives voices to. The list holds at most one playback that is not a one-shot, because
 * PlayDelayed removes the former one before it begins another. Starts go through Begin, which
 * tells the system, and removals go through Remove, which gives up the voice first.
 */
#include "engine/audio/audio_source.h"

#include "engine/audio/audio_system.h"
#include "engine/audio/spectrum.h"
#include "engine/base/service.h"
#include "engine/math/scalar.h"
#include "engine/reflect/describe.h"

namespace engine {
namespace {

/// One-shots never end while the pitch is 0, so they would pile up without a limit.
constexpr size_t kMostPlaybacks = 24;
constexpr size_t kFirstPlaybacks = 2;

}  // namespace

ENUM(Rolloff, Logarithmic, Linear);

COMPONENT(AudioSource) {
  type.Authored(FIELDS(clip, mixerGroup, volume, pitch, loop, playOnCreation, spatialBlend, rolloff,
                       minDistance, maxDistance, spread));
  type.Operations(METHODS(Play, PlayDelayed, Stop));
  type.Runtime(GETTERS(IsPlaying));
}

COMPONENT(AudioDistortionFilter) { type.Authored(FIELDS(level)); }

void AudioSource::OnEnable() {
  // A source that stays quiet for a while and then plays, such as a lamp's switch, allocates nothing then.
  playbacks.reserve(kFirstPlaybacks);
  if (playOnCreation) Play();
}

void AudioSource::OnDisable() { Stop(); }

void AudioSource::PlayDelayed(float seconds) {
  // Backwards, since Remove shifts the later entries down. This comes before the checks below, so
  // a call with an empty clip still ends the current playback.
  for (int i = int(playbacks.size()) - 1; i >= 0; --i) {
    if (!playbacks[i].oneShot) Remove(i);
  }
  if (!clip || !IsActiveAndEnabled()) return;
  // The exchange uses `startTime` up, so the start after this one is from 0 again unless a new
  // time is set.
  Begin({.clip = clip, .delay = seconds, .seconds = std::exchange(startTime, 0)});
}

void AudioSource::PlayOneShot(const Asset<AudioClip>& oneShot, float scale) {
  if (!oneShot || !IsActiveAndEnabled()) return;
  // Drops the oldest one-shot: new entries go to the end and at most one is not a one-shot, so if
  // that one stands at 0, the entry at 1 is a one-shot.
  if (playbacks.size() >= kMostPlaybacks) Remove(playbacks[0].oneShot ? 0 : 1);
  Begin({.clip = oneShot, .oneShot = true, .scale = scale});
}

void AudioSource::Begin(Playback playback) {
  Service<audio::System>().NoteStart(*this, playbacks.emplace_back(std::move(playback)));
}

void AudioSource::Stop() {
  while (!playbacks.empty()) Remove(int(playbacks.size()) - 1);
}

void AudioSource::Remove(int index) {
  // Must come before the erase, which would lose the voice's index and leave the voice busy.
  Service<audio::System>().Silence(playbacks[index]);
  playbacks.erase(playbacks.begin() + index);
}

bool AudioSource::IsPlaying() const {
  // A playback whose clip has been swapped stops counting at once, before the next update removes
  // it.
  return std::any_of(playbacks.begin(), playbacks.end(),
                     [&](const Playback& playback) { return playback.oneShot || playback.clip == clip; });
}

int AudioSource::MainIndex() const {
  for (int i = 0; i < std::ssize(playbacks); ++i) {
    if (!playbacks[i].oneShot && playbacks[i].clip == clip) return i;
  }
  return -1;
}

float AudioSource::PlaybackTime() const {
  const int index = MainIndex();
  return index < 0 ? startTime : float(playbacks[index].seconds);
}

void AudioSource::SetPlaybackTime(float seconds) {
  // Negative times and NaN become 0, and 5 seconds into a clip of 3 becomes 3.
  seconds = seconds > 0 ? Min(seconds, clip ? clip->length : kLargestFloat) : 0;
  const int index = MainIndex();
  if (index < 0) {
    startTime = seconds;
    return;
  }
  // It gets a new voice at the new place.
  Service<audio::System>().Silence(playbacks[index]);
  playbacks[index].seconds = seconds;
  playbacks[index].begun = false;
}

void AudioSource::GetSpectrum(std::span<float> bands) const {
  std::fill(bands.begin(), bands.end(), 0.0f);
  const int index = MainIndex();
  // MainIndex matches only playbacks of `clip`, and those begin with a clip that is set, so `clip`
  // is not null once an index is found.
  if (index < 0 || clip->generator || playbacks[index].delay > 0) return;
  Service<audio::SpectrumAnalyser>().Analyse(clip, playbacks[index].seconds, Clamp01(volume), bands);
}

}  // namespace engine
