#pragma once

#include <functional>
#include <span>
#include <vector>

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
  /// A clip of mono samples, -1 to 1, made by the game; it plays as a clip from a file does.
  static Asset<AudioClip> Create(std::string name, std::span<const float> samples, int sampleRate);

  FilePath file;
  float length = 0;  // seconds

  // Only for clips that the game made.
  std::vector<float> samples;
  int sampleRate = 0;

  // Only for streams.
  Generator generator;
  int streamRate = 0;  // samples a second
};

}  // namespace engine
