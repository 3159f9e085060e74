#pragma once

#include <unordered_map>

#include "engine/audio/audio_clip.h"
#include "engine/audio/wav.h"

namespace engine::audio {

/// Works from the clip's own samples, so that the answer does not depend on a device.
class SpectrumAnalyser {
 public:
  void Analyse(const Asset<AudioClip>& clip, double seconds, float volume, std::span<float> bands);

 private:
  std::unordered_map<Asset<AudioClip>, Samples> loaded;
  std::vector<float> window, bins;
  std::vector<char> plan;
};

}  // namespace engine::audio
