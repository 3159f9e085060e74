/*
 * Gives a clip's sound as 16-bit samples, either converted from the floats the clip holds or read
 * from its file. A file must have exactly the layout of Header, with the samples right behind it.
 */
#include "engine/audio/wav.h"

#include <bit>
#include <fstream>

#include "engine/audio/audio_clip.h"
#include "engine/math/scalar.h"
#include "engine/platform/log.h"

namespace engine::audio {
namespace {

// The header and samples are read straight into memory, and WAV stores its numbers with the low
// byte first.
static_assert(std::endian::native == std::endian::little);

struct Header {
  char riff[4];
  uint32_t riffBytes;
  char waveFormat[8];
  uint32_t formatBytes;
  uint16_t encoding, channels;
  uint32_t sampleRate, bytesPerSecond;
  uint16_t frameBytes, bits;
  char data[4];
  uint32_t dataBytes;

  // Checking dataBytes against the file's size keeps a false length from causing a huge allocation
  // or a short read.
  bool IsPlayable(uint64_t fileBytes) const {
    return std::string_view(waveFormat, 8) == "WAVEfmt " && std::string_view(data, 4) == "data" &&
           bits == 16 && (channels == 1 || channels == 2) && sampleRate > 0 && sampleRate <= 192000 &&
           dataBytes % (channels * sizeof(int16_t)) == 0 && sizeof(Header) + dataBytes <= fileBytes;
  }
};

}  // namespace

Samples ReadWav(const std::string& path) {
  std::ifstream file(path, std::ios::binary | std::ios::ate);
  // The file was opened at its end, so this is its size. For a missing file it means nothing, but
  // then the read below fails before it is used.
  const uint64_t fileBytes = file.tellg();
  Header header;
  if (!file.seekg(0).read(reinterpret_cast<char*>(&header), sizeof header) || !header.IsPlayable(fileBytes)) {
    LogError("{}: missing, or not a plain 16-bit WAV file", path);
    return {};
  }
  Samples samples{std::vector<int16_t>(header.dataBytes / sizeof(int16_t)), header.channels,
                  int(header.sampleRate)};
  file.read(reinterpret_cast<char*>(samples.data.data()), header.dataBytes);
  return samples;
}

Samples ReadSamples(const AudioClip& clip) {
  if (clip.samples.empty()) return ReadWav(clip.file.path);
  // Made clips keep the default of one channel.
  Samples made{.sampleRate = clip.sampleRate};
  made.data.reserve(clip.samples.size());
  // Clamping comes first, as a value of 1.5 would not fit 16 bits. Both ends scale alike, to 32767
  // and -32767.
  for (float sample : clip.samples)
    made.data.push_back(int16_t(RoundToInt(Clamp(sample, -1.f, 1.f) * 32767)));
  return made;
}

}  // namespace engine::audio
