/*
 * Measures, scales, fades, lengthens and mixes layers of samples. Add is where a loop is closed:
 * in a cyclic layer it wraps samples round at `room`, and MakeCyclic relies on that by adding an
 * unfolded copy back into the emptied layer.
 */
#include "bake/sound/layer.h"

#include <cmath>

namespace bake::sound {

float FromDecibels(float decibels) { return std::pow(10.0f, decibels / 20); }

int Layer::SamplesIn(float seconds) const {
  constexpr float kLongest = 600;
  return int(std::lround(std::clamp(seconds, 0.0f, kLongest) * float(sampleRate)));
}

float Layer::Peak() const {
  float peak = 0;
  for (float sample : samples) peak = std::max(peak, std::abs(sample));
  return peak;
}

void Layer::Normalise(float peak) {
  constexpr float kSilence = 1e-9f;
  const float found = Peak();
  const float scale = found > kSilence ? peak / found : 0;
  for (float& sample : samples) sample *= scale;
}

void Layer::FadeOut(int count) {
  count = std::min(count, Size());
  for (int i = 0; i < count; ++i) {
    // The last sample gets factor 0; with a count of 4 the factors, going backwards, are 0, 0.16,
    // 0.5 and 0.84.
    const float t = float(i) / float(count);
    samples[Size() - 1 - i] *= t * t * (3 - 2 * t);
  }
}

void Layer::AddTail(float seconds) {
  if (cyclic) return;
  const int wanted = Size() + SamplesIn(seconds);
  samples.resize(inLoop ? wanted : std::max(Size(), std::min(wanted, room - start)));
}

void Layer::MakeCyclic() {
  if (cyclic) return;
  // The copy must come first, since the next line wipes the samples.
  const Layer unfolded = *this;
  samples.assign(room, 0);
  start = 0;
  cyclic = true;
  Add(unfolded);
}

void Layer::Add(const Layer& other) {
  if (other.cyclic) MakeCyclic();
  if (cyclic) {
    int at = other.start % room;
    for (float sample : other.samples) {
      samples[at] += sample;
      if (++at == room) at = 0;
    }
    return;
  }
  // Outside a loop, whatever would pass `room` is cut off.
  const int end = inLoop ? other.start + other.Size() : std::min(other.start + other.Size(), room);
  if (end > Size()) samples.resize(end);
  for (int i = other.start; i < end; ++i) samples[i] += other.samples[i - other.start];
}

}  // namespace bake::sound
