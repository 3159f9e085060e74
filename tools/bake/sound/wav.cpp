/*
 * Packs a clip into a WAV file in memory, a 44-byte header followed by the samples with their
 * channels interleaved.
 */
#include <cmath>
#include <cstdint>

#include "bake/sound/synthesiser.h"

namespace bake::sound {

std::string EncodeWav(const Clip& clip) {
  constexpr int kSampleBytes = 2, kUncompressed = 1, kFormatBytes = 16, kHeaderBytes = 44;
  const size_t frameBytes = clip.channels.size() * kSampleBytes;
  const size_t dataBytes = clip.channels[0].size() * frameBytes;
  std::string bytes;
  bytes.reserve(kHeaderBytes + dataBytes);
  const auto put = [&](uint64_t value, int size) {
    // Lowest byte first, as WAV wants: 44100 in four bytes is 44 AC 00 00.
    for (int i = 0; i < size; ++i) bytes.push_back(char(value >> (8 * i)));
  };

  bytes += "RIFF";
  // The size leaves out the first 8 bytes, the tag and the size itself.
  put(kHeaderBytes - 8 + dataBytes, 4);
  bytes += "WAVEfmt ";
  put(kFormatBytes, 4);
  put(kUncompressed, 2);
  put(clip.channels.size(), 2);
  put(clip.sampleRate, 4);
  put(clip.sampleRate * frameBytes, 4);
  put(frameBytes, 2);
  put(kSampleBytes * 8, 2);
  bytes += "data";
  put(dataBytes, 4);
  for (size_t i = 0; i < clip.channels[0].size(); ++i) {
    // Only the low 16 bits are kept, so samples have to lie within -1 and 1.
    for (const std::vector<float>& samples : clip.channels)
      put(std::lrint(samples[i] * INT16_MAX), kSampleBytes);
  }
  return bytes;
}

}  // namespace bake::sound
