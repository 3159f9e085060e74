/*
 * Works out how one source sounds to one listener: gain, pan, pitch, high-pass and filter levels.
 * The constructor copies the listener's state, and Hear then narrows the gain step by step, by
 * volume, pitch, distance, mixer groups and listener volume. Settings in decibels or millibels
 * become linear factors before they are multiplied in.
 */
#include "engine/audio/ear.h"

#include "engine/scene/game_object.h"

namespace engine::audio {
namespace {

constexpr float kHighestPitch = 10;
/// Below this pitch a sound fades out, rather than ending as a thumping crawl through its samples.
constexpr float kFadePitch = 0.04f;
/// At full distortion, the share of the clean sound that remains.
constexpr float kCleanShare = 0.35f;

/// Within 0..1, and 0 for NaN.
float Share(float value) { return value > 0 ? Min(value, 1) : 0; }
float FromDecibels(float decibels) { return std::pow(10.0f, decibels / 20); }
// A millibel is a hundredth of a decibel: -2000 gives 10^(-20 / 20) = 0.1. Levels above 0 are cut
// to 1.
float FromMillibels(float millibels) { return Share(FromDecibels(millibels / 100)); }

}  // namespace

float UsablePitch(const AudioSource& source) {
  return source.pitch > 0 ? Min(source.pitch, kHighestPitch) : 0;
}

Ear::Ear(const AudioListener* listener) {
  // Without a listener the field defaults stand: full volume, all dry, no reverb and no default
  // group.
  if (!listener) return;
  position = listener->object->Position();
  height = listener->height;
  volume = Share(listener->volume);
  defaultGroup = listener->defaultGroup.Get();
  if (const auto filter = listener->object->GetComponent<AudioReverbFilter>(); filter && filter->enabled) {
    dry = FromMillibels(filter->dryLevel);
    reverb = FromMillibels(filter->room);
    reverbDecay = filter->decayTime;
  }
}

float Ear::DistanceGain(const AudioSource& source, float distance) const {
  if (distance <= source.minDistance) return 1;
  if (source.rolloff == Rolloff::Linear) {
    // With distances 2 to 10, a source at 4 gets (4 - 10) / (2 - 10) = 0.75. Equal ends never
    // reach the division.
    return distance < source.maxDistance ? InverseLerp(source.maxDistance, source.minDistance, distance) : 0;
  }
  // What is in view keeps its level at maxDistance, but nothing is heard across the whole map.
  const float reach = Max(source.maxDistance, 2 * height);
  // The first factor stops falling at maxDistance, the second starts to fall at reach. With
  // minDistance 1, maxDistance 10 and height 10, reach is 20: the gain is 0.1 at 15, and 0.1 *
  // 0.25 at 40.
  return Share(source.minDistance / Min(distance, source.maxDistance)) * Square(Share(reach / distance));
}

VoiceMix Ear::Hear(const AudioSource& source) const {
  VoiceMix mix{.pitch = UsablePitch(source)};
  mix.gain = Share(source.volume) * Share(mix.pitch / kFadePitch);

  if (const float blend = Share(source.spatialBlend); blend > 0) {
    const Vec2 offset = source.object->Position() - position;
    // The listener hovers above the plane, so its height counts as a third axis.
    const float distance = std::sqrt(LengthSquared(offset) + Square(height));
    mix.gain *= Lerp(1, DistanceGain(source, distance), blend);
    // The distance is 0 only with no height and no offset. A spread of 90 halves the pan, and 180
    // centres it.
    if (distance > 0) mix.pan = offset.x / distance * blend * Share(1 - source.spread / 180);
  }

  bool inWorld = true;
  // A source without a group of its own goes through the listener's default group. One bypassing
  // group anywhere up the chain is enough to skip the listener's volume and reverb.
  const AudioMixerGroup* group = source.mixerGroup ? source.mixerGroup.Get() : defaultGroup;
  for (; group; group = group->parent.Get()) {
    if (group->volume != 0)
      mix.gain *= group->volume > AudioMixerGroup::kSilent ? FromDecibels(group->volume) : 0;
    mix.highPass = Max(group->highPass, mix.highPass);
    inWorld = inWorld && !group->bypassListener;
  }
  if (inWorld) {
    mix.gain *= volume;
    mix.dry = dry;
    mix.reverb = reverb;
  }

  if (const auto filter = source.object->GetComponent<AudioDistortionFilter>(); filter && filter->enabled) {
    // Taken before the next line lowers the dry level. A filter level of 0.5 on a dry level of 1
    // gives 0.5 distorted and 0.675 clean.
    mix.distortion = mix.dry * Share(filter->level);
    mix.dry *= Lerp(1, kCleanShare, Share(filter->level));
  }
  return mix;
}

}  // namespace engine::audio
