#pragma once

#include <algorithm>
#include <numbers>
#include <vector>

namespace bake::sound {

inline constexpr float kTau = 2 * std::numbers::pi_v<float>;
/// Decay times are the time to fall by 60 dB, which is this many nepers.
inline constexpr float kDecayNepers = 6.9078f;

/// One channel of sound under construction.
struct Layer {
  std::vector<float> samples;
  int sampleRate = 0;
  /// The length of the whole sound in samples, which no tail needs to outgrow unless it is a loop.
  int room = 0;
  /// Where it begins in the mix, in samples.
  int start = 0;
  /// Part of a loop: whatever passes the sound's end comes back in at its beginning.
  bool inLoop = false;
  /// Fills the whole loop, so that its last sample must lead into its first.
  bool cyclic = false;

  int Size() const { return int(samples.size()); }
  float Seconds() const { return float(Size()) / float(sampleRate); }
  int SamplesIn(float seconds) const;
  float Peak() const;

  /// Scales to the given peak; silence stays silence.
  void Normalise(float peak);
  void FadeOut(int count);
  /// Makes room for something that rings on.
  void AddTail(float seconds);
  /// Folds the layer onto exactly one turn of the loop.
  void MakeCyclic();
  void Add(const Layer& other);

  /// Replaces each sample by `process(sample, index)`. A cyclic layer is first run through for as long as
  /// the process remembers, so that it starts in the state that it ends in.
  template <class Process>
  void Run(float memorySeconds, Process process) {
    if (cyclic) {
      const int warmUp = SamplesIn(memorySeconds * 1.6f);  // 60 dB is not quite forgotten; 96 dB is
      for (int n = 0, i = (Size() - warmUp % Size()) % Size(); n < warmUp; ++n) {
        process(samples[i], i);
        if (++i == Size()) i = 0;
      }
    }
    for (int i = 0, size = Size(); i < size; ++i) samples[i] = process(samples[i], i);
  }
};

/// Added inside feedback paths, whose tails would otherwise decay into slow subnormal numbers.
inline constexpr float kAntiSubnormal = 1e-18f;

float FromDecibels(float decibels);

}  // namespace bake::sound
