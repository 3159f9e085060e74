/*
 * Measures how loud each frequency band of a clip is at a given time, by a Fourier transform over
 * twice as many samples as there are bands. Decoded clips, buffers and the transform's plan are
 * kept between calls.
 */
#include "engine/audio/spectrum.h"

#include <kiss_fftr.h>

namespace engine::audio {

void SpectrumAnalyser::Analyse(const Asset<AudioClip>& clip, double seconds, float volume,
                               std::span<float> bands) {
  if (bands.size() < 2) return;
  const auto [entry, isNew] = loaded.try_emplace(clip);
  if (isNew) entry->second = ReadSamples(*clip);
  const Samples& samples = entry->second;

  const size_t size = bands.size() * 2;
  if (window.size() != size) {
    window.resize(size);
    bins.resize(size + 2);
    size_t planBytes = 0;
    // With no memory given, this only reports the bytes needed; the second call builds the plan in
    // them.
    kiss_fftr_alloc(int(size), 0, nullptr, &planBytes);
    plan.resize(planBytes);
    kiss_fftr_alloc(int(size), 0, plan.data(), &planBytes);
  }

  const size_t first = size_t(seconds * samples.sampleRate);
  for (size_t i = 0; i < size; ++i) {
    // Only the first channel is read, and silence follows the clip's end.
    const size_t at = (first + i) * samples.channels;
    window[i] = at < samples.data.size() ? float(samples.data[at]) / INT16_MAX : 0;
  }
  kiss_fftr(reinterpret_cast<kiss_fftr_cfg>(plan.data()), window.data(),
            reinterpret_cast<kiss_fft_cpx*>(bins.data()));
  for (size_t i = 0; i < bands.size(); ++i) {
    // A full-scale sine centred on a band has magnitude size / 2, so this brings it to about 1
    // before volume. The topmost bin is left out.
    bands[i] = std::hypot(bins[2 * i], bins[2 * i + 1]) * volume / float(bands.size());
  }
}

}  // namespace engine::audio
