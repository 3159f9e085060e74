#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace engine {
class AudioClip;
}

namespace engine::audio {

/// Interleaved, of one or two channels.
struct Samples {
  std::vector<int16_t> data;
  int channels = 1;
  int sampleRate = 44100;
};

/// Reads a WAV file as the bake writes them. Any other is logged as an error, and gives no samples.
Samples ReadWav(const std::string& path);
/// The samples of a clip that the game made, or else those of its file.
Samples ReadSamples(const AudioClip& clip);

}  // namespace engine::audio
