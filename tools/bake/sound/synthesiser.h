#pragma once

#include "bake/source.h"

namespace bake::sound {

struct Clip {
  /// As the recipe gives it, followed by the variant's number if it has variants.
  std::string name;
  Place place;
  int sampleRate = 0;
  /// All of one length, within -1 and 1.
  std::vector<std::vector<float>> channels;

  float Seconds() const { return float(channels[0].size()) / float(sampleRate); }
};

/// Every clip of a recipe file. A clip depends only on its name, its lines and the instruments they use.
/// Throws `Error`.
std::vector<Clip> Synthesise(const SourceFile& source);

/// The bytes of a 16-bit WAV file.
std::string EncodeWav(const Clip& clip);

}  // namespace bake::sound
