/*
 * Registers the clip's authored fields and builds the clips that a game makes, from a generator or
 * from stored samples, working out the length in seconds that playback runs against.
 */
#include "engine/audio/audio_clip.h"

#include "engine/reflect/describe.h"

namespace engine {

ASSET(AudioClip) { type.Authored(FIELDS(file, length)); }

Asset<AudioClip> AudioClip::CreateStream(std::string name, int sampleCount, int sampleRate,
                                         Generator generator) {
  auto clip = MakeAsset<AudioClip>();
  clip->name = std::move(name);
  clip->length = float(sampleCount) / float(sampleRate);
  clip->generator = std::move(generator);
  clip->streamRate = sampleRate;
  return clip;
}

Asset<AudioClip> AudioClip::Create(std::string name, std::span<const float> samples, int sampleRate) {
  auto clip = MakeAsset<AudioClip>();
  clip->name = std::move(name);
  clip->samples.assign(samples.begin(), samples.end());
  clip->sampleRate = sampleRate;
  // A rate of 0 or less gives length 0 instead of a division by zero; 22050 samples at 44100 give
  // 0.5.
  clip->length = sampleRate > 0 ? float(samples.size()) / float(sampleRate) : 0;
  return clip;
}

}  // namespace engine
