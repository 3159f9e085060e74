/*
 * Fills silent layers with raw sound: noises, pitched waves, sparse clicks and struck bodies,
 * offered through one table of names, usages and functions. Pink and brown noise filter white
 * noise through Layer::Run, which warms the filter up in a cyclic layer. The pitched waves turn a
 * frequency curve into steps per sample and walk a phase along them. Pulses, dust and struck
 * bodies write just the samples they hit, so they depend on the layer being silent beforehand.
 */
#include <numeric>

#include "bake/sound/modes.h"
#include "bake/sound/stages.h"

namespace bake::sound {
namespace {

void White(Layer& layer, const Call& call) {
  for (float& sample : layer.samples) sample = call.texture.Signed();
}

void Pink(Layer& layer, const Call& call) {
  White(layer, call);
  // Three staggered low-passes add up to a slope of 3 dB an octave.
  layer.Run(0.2f, [low = 0.0f, middle = 0.0f, high = 0.0f](float white, int) mutable {
    low = 0.99765f * low + white * 0.0990460f;
    middle = 0.963f * middle + white * 0.2965164f;
    high = 0.57f * high + white * 1.0526913f;
    return low + middle + high + white * 0.1848f;
  });
}

void Brown(Layer& layer, const Call& call) {
  constexpr float kFlatBelow = 30;  // hertz
  White(layer, call);
  // The leak keeps the running sum from wandering off; at 44100 Hz it is about 0.9957.
  const float leak = std::exp(-kTau * kFlatBelow / float(layer.sampleRate));
  layer.Run(0.2f, [&, sum = 0.0f](float white, int) mutable { return sum = sum * leak + white; });
}

/// Turns per sample. In a loop the pitch is bent just enough for a whole number of turns.
std::vector<float> PhaseSteps(const Layer& layer, const Value& frequency, float ratio = 1) {
  std::vector<float> steps = frequency.Over(layer);
  double scale = double(ratio) / layer.sampleRate;
  if (const double turns = std::accumulate(steps.begin(), steps.end(), 0.0) * scale;
      layer.cyclic && turns > 0) {
    // A loop with 200.6 turns is sped up to 201, so that the wave meets itself at the seam. A very
    // low pitch still gets one whole turn.
    scale *= std::max(1.0, std::round(turns)) / turns;
  }
  // Half a turn per sample is the highest pitch that can be represented. Oscillate and Ramp both
  // count on this limit.
  for (float& step : steps) step = std::clamp(float(step * scale), 0.0f, 0.5f);
  return steps;
}

/// Fills the layer with `wave(phase, step, index)`; the phase runs from 0 to 1.
template <class Wave>
void Oscillate(Layer& layer, const std::vector<float>& steps, Wave wave) {
  double phase = 0;
  for (int i = 0; i < layer.Size(); ++i) {
    layer.samples[i] = wave(float(phase), steps[i], i);
    phase += steps[i];
    // One subtraction is enough, since no step exceeds 0.5.
    if (phase >= 1) phase -= 1;
  }
}

/// A rising ramp whose jump is rounded off, so that it does not alias.
float Ramp(float phase, float step) {
  const float ramp = 2 * phase - 1;
  // Bends both sides of the jump to meet at 0: phase 0 gives -1 + 1, and a phase just below 1
  // gives nearly 1 - 1. A step of 0 enters neither branch, so nothing is divided by it.
  if (phase < step) return ramp + (1 - phase / step) * (1 - phase / step);
  if (phase > 1 - step) return ramp - (1 + (phase - 1) / step) * (1 + (phase - 1) / step);
  return ramp;
}

void Sine(Layer& layer, const Call& call) {
  Oscillate(layer, PhaseSteps(layer, call[0]),
            [](float phase, float, int) { return std::sin(kTau * phase); });
}

void Triangle(Layer& layer, const Call& call) {
  Oscillate(layer, PhaseSteps(layer, call[0]), [](float phase, float, int) {
    // Starts at 0 like a sine, peaks at phase 0.25 and reaches -1 at 0.75, where the two pieces
    // meet.
    return phase < 0.75f ? 1 - std::abs(4 * phase - 1) : 4 * phase - 4;
  });
}

void Saw(Layer& layer, const Call& call) {
  Oscillate(layer, PhaseSteps(layer, call[0]),
            [](float phase, float step, int) { return Ramp(phase, step); });
}

void Square(Layer& layer, const Call& call) {
  const std::vector<float> duty = call.Or(1, 0.5f).Over(layer);
  Oscillate(layer, PhaseSteps(layer, call[0]), [&](float phase, float step, int i) {
    const float shifted = phase + duty[i];
    // The slopes of the two ramps cancel and leave two levels whose mean is 0. A duty of 0.25
    // gives -0.5 for three quarters of the turn and 1.5 for the last.
    return Ramp(phase, step) - Ramp(shifted - std::floor(shifted), step);
  });
}

void Fm(Layer& layer, const Call& call) {
  const std::vector<float> index = call[2].Over(layer);
  Oscillate(layer, PhaseSteps(layer, call[0], call[1].Number()),
            [&](float phase, float, int i) { return index[i] * std::sin(kTau * phase); });
  // The layer holds the modulator from the first pass; each sample is read here just before the
  // carrier overwrites it.
  Oscillate(layer, PhaseSteps(layer, call[0]),
            [&](float phase, float, int i) { return std::sin(kTau * phase + layer.samples[i]); });
}

void Pulses(Layer& layer, const Call& call) {
  const float unevenness = call.Or(1, 0).Number();
  const std::vector<float> steps = PhaseSteps(layer, call[0]);
  // The count starts mid-turn, so that rounding neither doubles nor drops a pulse at a loop's seam.
  double due = layer.cyclic ? 0.5 : 0, turns = 0;
  for (int i = 0; i < layer.Size(); ++i) {
    turns += steps[i];
    if (turns < due) continue;
    layer.samples[i] = 1 - unevenness * call.shape.Unit();
    // Even pulses in a loop of 3 turns fall due at 0.5, 1.5 and 2.5. The next, at 3.5, is far
    // beyond any rounding error in the total.
    due += 1 + 0.5f * unevenness * call.shape.Signed();
  }
}

void Dust(Layer& layer, const Call& call) {
  const std::vector<float> rate = call[0].Over(layer);
  const float contrast = call.Or(1, 2).Number();
  for (int i = 0; i < layer.Size(); ++i) {
    // Each sample has a chance of rate / sampleRate: 441 Hz at 44100 Hz hits about one sample in a
    // hundred.
    if (call.texture.Unit() * float(layer.sampleRate) >= rate[i]) continue;
    // A contrast above 1 favours small grains: with 2, a roll of 0.5 becomes 0.25.
    const float size = std::pow(call.texture.Unit(), contrast);
    layer.samples[i] = size * call.texture.Sign();
  }
}

// Hits the modes with a single full-scale sample, which needs a layer that is not empty. The fade
// over the last eighth keeps the remaining ringing from ending in a click.
template <std::vector<Mode> (*modesOf)(const Call&)>
void Strike(Layer& layer, const Call& call) {
  layer.samples[0] = 1;
  Resonate(layer, modesOf(call));
  layer.FadeOut(layer.Size() / 8);
}

// The functions index their arguments by position, so the order in each usage text must match
// them, including the SECONDS that the last two entries return as their length.
constexpr StageType kSources[] = {
    {"noise", "", White},
    {"pink", "", Pink},
    {"brown", "", Brown},
    {"sine", "HZ", Sine},
    {"tri", "HZ", Triangle},
    {"saw", "HZ", Saw},
    {"square", "HZ [DUTY]", Square},
    {"fm", "HZ RATIO INDEX", Fm},
    {"pulses", "HZ [UNEVENNESS]", Pulses},
    {"dust", "HZ [CONTRAST]", Dust},
    {"modes", "HZ SECONDS DAMPING RATIO...", Strike<ListedModes>,
     [](const Call& call) { return call[1].Number(); }},
    {"body", "LOW HIGH COUNT SECONDS [DAMPING]", Strike<ScatteredModes>,
     [](const Call& call) { return call[3].Number(); }},
};

}  // namespace

std::span<const StageType> Sources() { return kSources; }

}  // namespace bake::sound
