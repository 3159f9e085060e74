#include <array>

#include "bake/sound/modes.h"
#include "bake/sound/stages.h"

namespace bake::sound {
namespace {

constexpr float kFlatQ = 0.7071f;

struct Bands {
  float input, low, band, high;
};

/// A state-variable filter of 12 dB an octave, which stays stable however fast it is swept.
template <class Pick>
void Filter(Layer& layer, const Value& frequency, float q, Pick pick) {
  constexpr int kRetuneEvery = 8;  // samples
  const std::vector<float> cutoff = frequency.Over(layer);
  const float rate = float(layer.sampleRate), damping = 1 / std::max(q, 0.05f);
  float tuned = -1, g = 0, scale = 0, first = 0, second = 0;
  layer.Run(0.5f, [&](float input, int i) {
    if (tuned < 0 || (i % kRetuneEvery == 0 && cutoff[i] != tuned)) {
      tuned = cutoff[i];
      g = std::tan(kTau / 2 * std::clamp(tuned / rate, 1e-5f, 0.48f));
      scale = 1 / (1 + g * (g + damping));
    }
    const float high = (input + kAntiSubnormal - (g + damping) * first - second) * scale;
    const float band = g * high + first;
    const float low = g * band + second;
    first = g * high + band + kAntiSubnormal;
    second = g * band + low;
    return pick(Bands{input, low, band * damping, high});
  });
}

template <float Bands::*output>
void Pass(Layer& layer, const Call& call) {
  Filter(layer, call[0], call.Or(1, kFlatQ).Number(), [](const Bands& bands) { return bands.*output; });
}

void Equalise(Layer& layer, const Call& call) {
  const float boost = FromDecibels(call[2].Number()) - 1;
  Filter(layer, call[0], call[1].Number(),
         [&](const Bands& bands) { return bands.input + boost * bands.band; });
}

void Ring(Layer& layer, const Call& call) {
  layer.AddTail(call[3].Number());
  Resonate(layer, ScatteredModes(call));
}

void Gain(Layer& layer, const Call& call) {
  const std::vector<float> gain = call[0].Over(layer);
  for (int i = 0; i < layer.Size(); ++i) layer.samples[i] *= std::max(gain[i], 0.0f);
}

float DecayLength(const Call& call) { return call[0].Number() + call.Or(1, 0).Number(); }

void Decay(Layer& layer, const Call& call) {
  const int attack = std::min(layer.SamplesIn(call.Or(1, 0).Number()), layer.Size());
  for (int i = 0; i < attack; ++i)
    layer.samples[i] *= 0.5f - 0.5f * std::cos(kTau / 2 * float(i) / float(attack));
  const float fall = std::exp(-kDecayNepers / float(std::max(1, layer.SamplesIn(call[0].Number()))));
  float gain = 1;
  for (int i = attack; i < layer.Size(); ++i, gain = gain * fall + kAntiSubnormal) layer.samples[i] *= gain;
}

void Hold(Layer& layer, const Call& call) {
  constexpr float kClickFreeFade = 0.004f;
  const int length = layer.SamplesIn(call[0].Number());
  const int fade = std::min(layer.SamplesIn(call.Or(1, kClickFreeFade).Number()), length / 2);
  layer.samples.resize(std::max(length, 1));
  layer.FadeOut(fade);
  for (int i = 0; i < fade; ++i) layer.samples[i] *= float(i) / float(fade);
  if (layer.cyclic) layer.samples.resize(layer.room);
}

void At(Layer& layer, const Call& call) { layer.start += layer.SamplesIn(call[0].Number()); }

void Drive(Layer& layer, const Call& call) {
  const std::vector<float> amount = call[0].Over(layer);
  layer.Normalise(1);
  for (int i = 0; i < layer.Size(); ++i) layer.samples[i] = std::tanh(layer.samples[i] * amount[i]);
}

void Crush(Layer& layer, const Call& call) {
  const std::vector<float> rate = call[0].Over(layer);
  layer.Run(0.05f, [&, phase = 1.0f, held = 0.0f](float input, int i) mutable {
    phase += rate[i] / float(layer.sampleRate);
    if (phase >= 1) {
      phase -= std::floor(phase);
      held = input;
    }
    return held;
  });
}

/// A delay that loses its highs on each pass, as sound does in air.
class DampedDelay {
 public:
  DampedDelay(const Layer& layer, float seconds, float cutoff)
      : buffer(std::max(1, layer.SamplesIn(seconds))),
        follow(1 - std::exp(-kTau * cutoff / float(layer.sampleRate))) {}

  float Read() { return smoothed += follow * (buffer[at] - smoothed); }
  void Write(float sample) {
    buffer[at] = sample + kAntiSubnormal;
    if (++at == buffer.size()) at = 0;
  }

 private:
  std::vector<float> buffer;
  size_t at = 0;
  float follow;
  float smoothed = 0;
};

void Echo(Layer& layer, const Call& call) {
  const float seconds = call[0].Number(), feedback = std::clamp(call[1].Number(), -0.99f, 0.99f);
  const float tail = seconds * (1 - kDecayNepers / std::log(std::max(std::abs(feedback), 1e-3f)));
  DampedDelay delay(layer, seconds, call.Or(2, 4000).Number());
  layer.AddTail(tail);
  layer.Run(tail, [&](float input, int) {
    const float output = input + feedback * delay.Read();
    delay.Write(output);
    return output;
  });
}

/// Smears each click into many without colouring it.
void Diffuse(Layer& layer, float seconds) {
  constexpr float kFeedback = 0.62f;
  std::vector<float> buffer(std::max(1, layer.SamplesIn(seconds)));
  layer.Run(seconds * 15, [&, at = size_t(0)](float input, int) mutable {
    const float delayed = buffer[at];
    buffer[at] = input + kFeedback * delayed + kAntiSubnormal;
    const float output = delayed - kFeedback * buffer[at];
    if (++at == buffer.size()) at = 0;
    return output;
  });
}

/// Eight delays that all feed one another through a Hadamard matrix.
void Reverb(Layer& layer, const Call& call) {
  constexpr std::array kDelays{0.0233f, 0.0297f, 0.0371f, 0.0411f, 0.0479f, 0.0563f, 0.0677f, 0.0797f};
  constexpr size_t kCount = kDelays.size();
  const float seconds = std::max(call[0].Number(), 0.01f), wetness = call[1].Number();
  const float size = std::clamp(std::sqrt(seconds), 0.3f, 1.6f);
  std::vector<DampedDelay> delays;
  std::array<float, kCount> gains;
  for (size_t d = 0; d < kCount; ++d) {
    const float length = kDelays[d] * size * call.texture.Between(0.93f, 1.07f);
    delays.emplace_back(layer, length, call.Or(2, 5000).Number());
    gains[d] = std::exp(-kDecayNepers * length / seconds) / std::sqrt(float(kCount));
  }

  layer.AddTail(seconds);
  Layer wet = layer;
  for (float length : {0.0017f, 0.0043f, 0.0071f, 0.0113f}) Diffuse(wet, length * size);
  wet.Run(seconds, [&](float input, int) {
    std::array<float, kCount> taps;
    float output = 0;
    for (size_t d = 0; d < kCount; ++d) output += taps[d] = delays[d].Read() * gains[d];
    for (size_t span = 1; span < kCount; span *= 2) {
      for (size_t d = 0; d < kCount; ++d) {
        if (d & span) continue;
        const float other = taps[d + span];
        taps[d + span] = taps[d] - other;
        taps[d] += other;
      }
    }
    for (size_t d = 0; d < kCount; ++d) delays[d].Write(taps[d] + (d % 3 ? input : -input));
    return output;
  });
  for (int i = 0; i < layer.Size(); ++i)
    layer.samples[i] = std::lerp(layer.samples[i], wet.samples[i], wetness);
}

constexpr StageType kEffects[] = {
    {"lp", "HZ [Q]", Pass<&Bands::low>},
    {"hp", "HZ [Q]", Pass<&Bands::high>},
    {"bp", "HZ [Q]", Pass<&Bands::band>},
    {"eq", "HZ Q DECIBELS", Equalise},
    {"ring", "LOW HIGH COUNT SECONDS [DAMPING]", Ring},
    {"gain", "FACTOR", Gain},
    {"decay", "SECONDS [ATTACK]", Decay, DecayLength},
    {"hold", "SECONDS [FADE]", Hold, [](const Call& call) { return call[0].Number(); }},
    {"at", "SECONDS", At},
    {"drive", "AMOUNT", Drive},
    {"crush", "HZ", Crush},
    {"echo", "SECONDS FEEDBACK [HZ]", Echo},
    {"reverb", "SECONDS WET [HZ]", Reverb},
};

}  // namespace

std::span<const StageType> Effects() { return kEffects; }

}  // namespace bake::sound
