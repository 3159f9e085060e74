/*
 * Builds lists of damped vibrations and lets the content of a layer ring them. ListedModes takes
 * its frequency ratios from the arguments while ScatteredModes rolls them, and Resonate accepts
 * either list and splits it into banks of up to eight. Each bank filters its own copy of the
 * excitation, and the results are summed in the layer.
 */
#include "bake/sound/modes.h"

#include <array>

namespace bake::sound {
namespace {

/// Modes are run in banks, which the compiler turns into vector instructions.
constexpr size_t kBankSize = 8;

/// Higher modes die sooner: hardly in metal (damping near 0), quickly in wood (near 1).
float DecayOf(float ratio, float seconds, float damping) { return seconds * std::pow(ratio, -damping); }

void RunBank(Layer& layer, std::span<const Mode> modes, float memorySeconds) {
  // Each mode is a point that turns about the origin while it spirals inward.
  std::array<float, kBankSize> x{}, y{}, cosine{}, sine{}, gain{};
  const float rate = float(layer.sampleRate);
  for (size_t m = 0; m < modes.size(); ++m) {
    // A mode too near half the sample rate, or without a decay time, keeps zero coefficients and
    // adds nothing. The negated test also catches NaN.
    if (!(modes[m].frequency < 0.47f * rate && modes[m].seconds > 0)) continue;
    // For 0.5 s at 44100 Hz this is exp(-6.9078 / 22050), so that 22050 turns shrink the point to
    // 0.001, which is -60 dB.
    const float radius = std::exp(-kDecayNepers / (modes[m].seconds * rate));
    cosine[m] = radius * std::cos(kTau * modes[m].frequency / rate);
    sine[m] = radius * std::sin(kTau * modes[m].frequency / rate);
    gain[m] = modes[m].gain;
  }
  layer.Run(memorySeconds, [&](float input, int) {
    for (size_t m = 0; m < kBankSize; ++m) {
      const float turned = x[m] * cosine[m] - y[m] * sine[m] + input * gain[m] + kAntiSubnormal;
      // Needs the old x[m], which is why the new one waits in `turned`.
      y[m] = x[m] * sine[m] + y[m] * cosine[m];
      x[m] = turned;
    }
    return ((y[0] + y[4]) + (y[1] + y[5])) + ((y[2] + y[6]) + (y[3] + y[7]));
  });
}

}  // namespace

std::vector<Mode> ListedModes(const Call& call) {
  std::vector<Mode> modes;
  for (const Value& ratio : std::span(call.arguments).subspan(3)) {
    modes.push_back({call[0].Number() * ratio.Number(), ratio.Weight() * call.shape.Sign(),
                     DecayOf(ratio.Number(), call[1].Number(), call[2].Number())});
  }
  return modes;
}

std::vector<Mode> ScatteredModes(const Call& call) {
  constexpr float kMostModes = 256;
  const float low = call[0].Number(), high = call[1].Number();
  const int count = int(std::clamp(call[2].Number(), 1.0f, kMostModes));
  std::vector<Mode> modes;
  for (int i = 0; i < count; ++i) {
    // One mode falls in each of `count` equal steps of pitch: from 100 to 1600 Hz with a count of
    // 4, each octave gets one, at a rolled place.
    const float ratio = std::pow(high / low, (float(i) + call.shape.Unit()) / float(count));
    const float gain = call.shape.Between(0.3f, 1) * std::pow(ratio, -0.25f);
    const float seconds = DecayOf(ratio, call[3].Number(), call.Or(4, 0.5f).Number());
    modes.push_back({low * ratio, gain * call.shape.Sign(), seconds * call.shape.Between(0.6f, 1)});
  }
  return modes;
}

void Resonate(Layer& layer, const std::vector<Mode>& modes) {
  float longest = 0;
  for (const Mode& mode : modes) longest = std::max(longest, mode.seconds);
  const Layer excitation = layer;
  std::fill(layer.samples.begin(), layer.samples.end(), 0.0f);
  for (size_t first = 0; first < modes.size(); first += kBankSize) {
    Layer ringing = excitation;
    RunBank(ringing, std::span(modes).subspan(first, std::min(kBankSize, modes.size() - first)), longest);
    for (int i = 0; i < layer.Size(); ++i) layer.samples[i] += ringing.samples[i];
  }
}

}  // namespace bake::sound
