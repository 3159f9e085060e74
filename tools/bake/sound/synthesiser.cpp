/*
 * Renders the sounds of a parsed recipe file into clips, one per variant, with a renderer for each
 * channel. A renderer plays statements in order into a mix: a let sets a variable, a layer is
 * built from a source or instrument and added, and the other kinds run effects on the mix so far.
 * Instruments play their statements through the same path, one level deeper. Scaling waits until
 * the channels are done, since they share one peak.
 */
#include "bake/sound/synthesiser.h"

#include <fmt/format.h>

#include <limits>
#include <utility>

#include "bake/sound/recipe.h"
#include "bake/sound/stages.h"

namespace bake::sound {
namespace {

constexpr int kDeepestNesting = 8;
constexpr float kLowestAudible = 15;    // hertz
constexpr float kLongestFade = 0.5f;    // seconds
constexpr float kQuietestTail = 3e-4f;  // of the peak

const StageType* FindType(std::span<const StageType> types, std::string_view name) {
  const auto type = std::find_if(types.begin(), types.end(), [&](auto& t) { return t.name == name; });
  return type == types.end() ? nullptr : &*type;
}

// Counts the words of the usage text, where a bracket marks an optional one: "A B [C]" takes two
// or three arguments, and a closing "..." lifts the upper limit. Empty usage is tested apart
// because Split gives one piece even for empty text.
void CheckArgumentCount(const StageType& type, size_t count) {
  const size_t listed = type.usage.empty() ? 0 : Split(type.usage, ' ').size();
  const size_t optional = std::count(type.usage.begin(), type.usage.end(), '[');
  if (count < listed - optional || (count > listed && !type.usage.ends_with("..."))) {
    throw std::runtime_error(fmt::format("expected: {} {}", type.name, type.usage));
  }
}

/// Renders one channel of one variant.
class Renderer {
 public:
  // The channel stays out of the seed, so the channels of a variant roll the same arguments and
  // differ just in texture.
  Renderer(const Recipes& recipes, const Sound& sound, uint64_t variant, uint64_t channel)
      : recipes(recipes), sound(sound), channel(channel), seed(Dice(sound.name, variant).Next()) {}

  Layer Render() const {
    Layer mix = Silence();
    if (sound.loop) mix.MakeCyclic();
    Play(sound.statements, {}, Dice(seed), 0, mix);
    mix.samples.resize(mix.room);

    // Subtracting a slow running mean removes offset and rumble below about 15 hertz. At 48000
    // samples a second the mean keeps about 0.998 of its distance to the signal per sample.
    const float leak = std::exp(-kTau * kLowestAudible / float(sound.sampleRate));
    mix.Run(0.5f, [&, offset = 0.0f](float sample, int) mutable {
      offset = sample + (offset - sample) * leak + kAntiSubnormal;
      return sample - offset;
    });
    // A 1.2 second sound fades over its last 0.2 seconds; from 3 seconds on the fade stays at half
    // a second. A loop is not faded, as its end has to meet its start.
    if (!sound.loop) mix.FadeOut(std::min(mix.Size() / 6, mix.SamplesIn(kLongestFade)));
    return mix;
  }

 private:
  struct Step {
    const StageType* type;  // none for an instrument
    Call call;
  };

  Layer Silence() const {
    Layer layer{.sampleRate = sound.sampleRate, .inLoop = sound.loop};
    layer.room = layer.SamplesIn(sound.seconds);
    return layer;
  }

  // Takes the variables by value: a let or repeat counter holds for later statements of this call
  // and leaves the caller's set untouched. Repeats share one dice, so each pass rolls on from the
  // last.
  void Play(const std::vector<Statement>& statements, Variables variables, Dice seeds, int depth,
            Layer& mix) const {
    for (const Statement& statement : statements) {
      // Dice of its own, so that tuning one line leaves the others as they were.
      Dice shape(seeds.Next());
      try {
        for (int repeat = 0; repeat < statement.repeats; ++repeat) {
          if (statement.repeats > 1) variables["i"] = float(repeat);
          PlayStatement(statement, variables, shape, depth, mix);
        }
      } catch (const Error&) {
        // Error is itself a runtime_error, so this handler has to come first. A fault inside an
        // instrument then keeps the place of its own line, not that of the calling line.
        throw;
      } catch (const std::runtime_error& error) {
        throw Error(statement.place, error.what());
      }
    }
  }

  void PlayStatement(const Statement& statement, Variables& variables, Dice& shape, int depth,
                     Layer& mix) const {
    const Stage& first = statement.stages[0];
    if (statement.kind == Statement::Kind::Let) {
      variables[first.name] = Value(first.arguments[0], variables, shape).Number();
      return;
    }
    // The draw is the same in each channel and the channel number is added afterwards, so textures
    // part while shape stays in step.
    Dice texture(shape.Next() + channel);
    const bool isLayer = statement.kind == Statement::Kind::Layer;
    const Instrument* instrument = isLayer ? FindInstrument(first.name) : nullptr;
    std::vector<Step> steps;
    for (const Stage& stage : statement.stages) {
      const bool isSource = isLayer && steps.empty();
      Step& step = steps.emplace_back(Step{nullptr, {{}, shape, texture}});
      for (const std::string& text : stage.arguments)
        step.call.arguments.emplace_back(text, variables, shape);
      // The type stays null, which Apply skips. PlayInstrument checks these arguments against the
      // parameters instead.
      if (isSource && instrument) continue;
      step.type = FindType(isSource ? Sources() : Effects(), stage.name);
      if (!step.type) {
        throw std::runtime_error(fmt::format("unknown {} '{}'", isSource ? "source" : "effect", stage.name));
      }
      CheckArgumentCount(*step.type, stage.arguments.size());
    }
    if (!isLayer) return ApplyToMix(steps, mix);

    Layer layer = instrument ? PlayInstrument(*instrument, steps[0].call, depth) : LayerFor(steps);
    Apply(steps, layer);
    layer.Normalise(FromDecibels(Value(statement.level, variables, shape).Number()));
    mix.Add(layer);
  }

  static void Apply(const std::vector<Step>& steps, Layer& layer) {
    for (const Step& step : steps) {
      if (step.type) step.type->apply(layer, step.call);
    }
    if (!std::all_of(layer.samples.begin(), layer.samples.end(), [](float s) { return std::isfinite(s); })) {
      throw std::runtime_error("these values give no finite sound");
    }
  }

  void ApplyToMix(const std::vector<Step>& steps, Layer& mix) const {
    // Effects reach what has been played so far; later statements are added to the result without
    // them.
    Layer changed = std::exchange(mix, Silence());
    Apply(steps, changed);
    mix.Add(changed);
  }

  /// Silence for a source to fill: as long as the shortest envelope, or else the whole sound.
  Layer LayerFor(const std::vector<Step>& steps) const {
    float seconds = std::numeric_limits<float>::infinity();
    for (const Step& step : steps) {
      if (step.type->lasts) seconds = std::min(seconds, step.type->lasts(step.call));
    }
    Layer layer = Silence();
    layer.cyclic = sound.loop && std::isinf(seconds);
    // In a loop an envelope may outlast the sound: 3 seconds in a 2 second loop give a 3 second
    // layer, but 2 seconds in a sound that does not loop.
    if (!sound.loop || layer.cyclic) seconds = std::min(seconds, sound.seconds);
    layer.samples.resize(std::max(1, layer.SamplesIn(seconds)));
    return layer;
  }

  const Instrument* FindInstrument(std::string_view name) const {
    for (const Instrument& instrument : recipes.instruments) {
      if (instrument.name == name) return &instrument;
    }
    return nullptr;
  }

  Layer PlayInstrument(const Instrument& instrument, const Call& call, int depth) const {
    // A sound's own statements have depth 0, so eight instruments may nest and a ninth fails. This
    // also ends endless recursion.
    if (depth == kDeepestNesting) throw std::runtime_error(fmt::format("'{}' uses itself", instrument.name));
    if (call.arguments.size() != instrument.parameters.size()) {
      throw std::runtime_error(
          fmt::format("expected: {} {}", instrument.name, fmt::join(instrument.parameters, " ")));
    }
    // Starts empty, so the instrument sees its parameters and none of the caller's variables. A
    // sweep passed in arrives as its starting value.
    Variables parameters;
    for (size_t i = 0; i < call.arguments.size(); ++i)
      parameters[instrument.parameters[i]] = call[i].Number();
    Layer layer = Silence();
    Play(instrument.statements, std::move(parameters), Dice(call.shape.Next()), depth + 1, layer);
    return layer;
  }

  const Recipes& recipes;
  const Sound& sound;
  uint64_t channel;
  uint64_t seed;
};

/// A source counts as playing, and holds a voice, until its clip ends.
void TrimSilentTail(Clip& clip, float peak) {
  // The channels are cut to one common length, that of the longest. A last audible sample at index
  // 99 gives 100. The limit lies about 70 decibels below the peak.
  size_t length = 0;
  for (const std::vector<float>& samples : clip.channels) {
    const auto last = std::find_if(samples.rbegin(), samples.rend(),
                                   [&](float s) { return std::abs(s) > peak * kQuietestTail; });
    length = std::max(length, size_t(samples.rend() - last));
  }
  for (std::vector<float>& samples : clip.channels) samples.resize(length);
}

Clip RenderClip(const Recipes& recipes, const Sound& sound, int variant) {
  Clip clip{sound.variants ? sound.name + std::to_string(variant) : sound.name, sound.place,
            sound.sampleRate};
  float peak = 0;
  for (int channel = 0; channel < sound.channels; ++channel) {
    Layer layer = Renderer(recipes, sound, variant, channel).Render();
    peak = std::max(peak, layer.Peak());
    clip.channels.push_back(std::move(layer.samples));
  }
  if (peak < 1e-6f) throw Error(sound.place, fmt::format("'{}' is silent", clip.name));
  // Has to come before the scaling, as the peak is that of the unscaled samples.
  if (!sound.loop) TrimSilentTail(clip, peak);
  // One gain for the whole clip keeps the balance between channels: a peak of 0.25 and a target of
  // 0 decibels give a gain of 4.
  const float scale = FromDecibels(sound.peakDecibels) / peak;
  for (std::vector<float>& samples : clip.channels) {
    for (float& sample : samples) sample *= scale;
  }
  return clip;
}

}  // namespace

std::vector<Clip> Synthesise(const SourceFile& source) {
  const Recipes recipes = ParseRecipes(source);
  std::vector<Clip> clips;
  for (const Sound& sound : recipes.sounds) {
    for (int variant = 1; variant <= std::max(1, sound.variants); ++variant) {
      clips.push_back(RenderClip(recipes, sound, variant));
    }
  }
  return clips;
}

}  // namespace bake::sound
