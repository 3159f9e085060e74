#pragma once

#include <functional>
#include <span>

#include "engine/reflect/asset.h"

namespace engine {

/// A sound: a file from the bake (docs/sound.md), read when it is first heard, or a generated stream.
class AudioClip : public Resource {
 public:
  /// Fills the buffer with the next mono samples, -1 to 1. Runs on the main thread, a little ahead of
  /// what is heard, for as long as a source plays the clip, audibly or not.
  using Generator = std::function<void(std::span<float>)>;

  /// A stream lasts `sampleCount` samples, or for ever on a looping source.
  static Asset<AudioClip> CreateStream(std::string name, int sampleCount, int sampleRate,
                                       Generator generator);

  FilePath file;
  float length = 0;  // seconds

  // Only for streams.
  Generator generator;
  int streamRate = 0;  // samples a second
};

}  // namespace engine
