/*
 * Draws a scene into a surface of its own, blurs its bright parts through a row of ever smaller
 * surfaces, and puts everything together in one last pass. Begin gives the surface to draw into
 * and Finish does the rest, so they go in pairs, in that order. The code of the last pass is
 * assembled from the settings and the screen effects, and kept under a key made of whatever
 * changes that code. BuildComposite and SetEffectValues go through effects, variables and textures
 * in the same order, which is all that ties a stored location or unit to its value.
 */
#include "engine/render/gl/post_chain.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "engine/platform/log.h"
#include "engine/render/gl/device.h"
#include "engine/render/gl/glsl.h"
#include "engine/render/post_processing.h"

namespace engine::gl {
namespace {

constexpr int kFastBloomLevels = 3;  // at least 3
/// The pass that works out the smallest level reads 80 texels for each that it writes: above this size of the
/// next smallest level, two plain passes cost less.
constexpr int kMostMergedTexels = 4096;
constexpr float kDisplayGamma = 2.2f;

// Without high range, colours above 1 are cut off when the scene is stored.
TextureFormat SceneFormat() { return CanDrawHighRange() ? TextureFormat::RGBAFloat : TextureFormat::RGBA8; }

const ShaderSource& SourceOf(const ScreenEffect& effect) {
  return effect.material->EffectiveShader().Source();
}

/// Effects share a program, so each one's names get its number.
std::string Numbered(std::string_view name, size_t effect) { return fmt::format("e{}{}", effect, name); }

// Wraps one effect's source in macros that rename its own names: in effect 0, `Strength` becomes
// `e0Strength` in the declaration and wherever the source uses it. The #undefs at the end free the
// names for the next effect, which may use the same ones.
std::string EffectCode(const ShaderSource& source, size_t index) {
  std::string code = fmt::format("uniform float {};\n", Numbered("Weight", index)), undefine;
  const auto rename = [&](std::string_view name) {
    code += fmt::format("#define {} {}\n", name, Numbered(name, index));
    undefine += fmt::format("#undef {}\n", name);
  };
  rename("Effect");
  for (const auto* variables : {&source.properties, &source.uniforms}) {
    for (const ShaderSource::Variable& variable : *variables) {
      rename(variable.name.Text());
      code += Declare("uniform", variable);
    }
  }
  for (const Symbol texture : source.textures) {
    rename(texture.Text());
    code += fmt::format("uniform sampler2D {};\n", texture.Text());
  }
  return code + source.code + undefine;
}

std::string CompositeCode(const PostProcessing& settings, PostChain::Effects effects, bool scaled) {
  std::string functions, before, after;
  for (size_t i = 0; i < effects.size(); ++i) {
    functions += EffectCode(SourceOf(*effects[i]), i);
    (effects[i]->stage == EffectStage::BeforeTonemapping ? before : after) +=
        fmt::format("color = mix(color, {}(color, vUv), {}); ", Numbered("Effect", i), Numbered("Weight", i));
  }
  std::string options = fmt::format(
      "#define EFFECTS_BEFORE_TONEMAPPING {}\n#define EFFECTS_AFTER_TONEMAPPING {}\n#define TONEMAP {}\n",
      before, after, settings.tonemapper == Tonemapper::Aces ? "TonemapAces" : "TonemapNeutral");
  if (scaled) options += "#define SCALED\n";
  if (settings.bloom) options += "#define BLOOM\n";
  if (settings.antiAliasing) options += "#define ANTI_ALIASING\n";
  return fmt::format("{}{}{}{}{}", options, glsl::kLibrary, glsl::kCompositeHead, functions,
                     glsl::kCompositeMain);
}

Program BuildOrReport(const PostProcessing& settings, PostChain::Effects effects, bool scaled) {
  try {
    return Program(glsl::kFullScreenVertex, CompositeCode(settings, effects, scaled));
  } catch (const std::runtime_error& error) {
    std::string names;
    for (const ScreenEffect* effect : effects)
      names += fmt::format(" '{}'", effect->material->shader->file.path);
    LogError("The screen effects{} do not compile:\n{}", names, error.what());
    // One faulty effect drops them all, but the scene still reaches the target. The result is
    // cached like any other, so the complaint comes once for each key.
    return Program(glsl::kFullScreenVertex, CompositeCode(settings, {}, scaled));
  }
}

}  // namespace

PostChain::Pass::Pass(std::string_view fragment)
    : program(glsl::kFullScreenVertex, fragment), parameter(program.Locate("uParameter")) {}

Target PostChain::Begin(int width, int height) {
  // Nothing is cleared here: at an unchanged size, the surface still holds the last frame.
  scene.Reserve(width, height, SceneFormat());
  return Target::Of(scene);
}

void PostChain::Finish(const PostProcessing& settings, Effects effects, const Target& target) {
  // Must come before the composite's Use, since the bloom's passes put other programs in use.
  const int smaller = settings.bloom ? Bloom(settings) : 0;

  // Building a composite also changes the program in use, so this too has to precede Use.
  const Composite& composite =
      CompositeFor(settings, effects, scene.Width() != target.width || scene.Height() != target.height);
  composite.program.Use(Vec2(target.width, target.height));
  // The exposure is divided by the gamma before it becomes a power of two: 2.2 doubles the light,
  // and 0 leaves it alone.
  glUniform1f(composite.exposure, std::exp2(settings.exposure / kDisplayGamma));
  glUniform1f(composite.bloomIntensity, settings.bloomIntensity);
  glUniform1f(composite.bloomSpread, settings.bloomSpread);
  SetEffectValues(composite, effects);
  scene.Bind(kTextureUnit);
  if (settings.bloom) {
    bloom[0].Bind(kBloomUnit);
    bloom[smaller].Bind(kSmallerBloomUnit);
  }
  target.Bind();
  // Bloom leaves blending on, and this pass must replace what the target holds.
  glDisable(GL_BLEND);
  device.DrawFullScreen();
}

// Draws `from` over the whole of `to`, which must be another surface, as GL cannot read a texture
// that it is drawing into. The program is built on the first call and `fragment` is ignored from
// then on, so a given `pass` has to come with the same code each time.
void PostChain::Run(std::optional<Pass>& pass, std::string_view fragment, float parameter, Surface& from,
                    Surface& to) {
  if (!pass) pass.emplace(fragment);
  pass->program.Use(Vec2(to.Width(), to.Height()));
  glUniform1f(pass->parameter, parameter);
  from.Bind(kTextureUnit);
  Target::Of(to).Bind();
  device.DrawFullScreen();
}

// Each level is half the size of the one before. Where the next smallest is small, the smallest is never
// stored: its slot holds the next smallest with it blended in, which saves a pass. The largest level is left
// for the last pass to blend the next one into, which saves another.
int PostChain::Bloom(const PostProcessing& settings) {
  // For a scene of 1920 by 1080 with 5 levels, the sizes run from 480 by 270 to 30 by 16. The next
  // smallest, 60 by 33, has 1980 texels, so the last two are merged. With 3 levels it is 240 by
  // 135, which is too many.
  const int last = (settings.fastBloom ? kFastBloomLevels : kBloomLevels) - 1;
  const auto size = [this](int level) {
    // A narrow scene could shift down to 0, which is no size for a surface to draw into.
    return Vec2i(std::max(1, scene.Width() >> (level + 2)), std::max(1, scene.Height() >> (level + 2)));
  };
  const Vec2i nextSmallest = size(last - 1);
  const bool merged = nextSmallest.x * nextSmallest.y <= kMostMergedTexels;
  for (int i = 0; i <= last; ++i) {
    const Vec2i texels = merged && i == last ? nextSmallest : size(i);
    bloom[i].Reserve(texels.x, texels.y, SceneFormat());
  }

  // The passes on the way down replace the old pixels; only those on the way up blend.
  glDisable(GL_BLEND);
  Run(extract, glsl::kBloomExtract, settings.bloomThreshold, scene, bloom[0]);
  for (int i = 1; i < last; ++i) Run(shrink, glsl::kBloomShrink, 0, bloom[i - 1], bloom[i]);
  if (merged) {
    Run(lastLevel, glsl::kBloomLast, settings.bloomSpread, bloom[last - 1], bloom[last]);
  } else {
    Run(shrink, glsl::kBloomShrink, 0, bloom[last - 1], bloom[last]);
  }
  glEnable(GL_BLEND);
  // What grow writes is added as it is, and its alpha sets how much of the level below it remains.
  glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  // The largest level not yet blended: a merged slot already holds level last - 1, so the next is
  // last - 2. That is why there must be at least 3 levels.
  const int into = merged ? last - 2 : last - 1;
  // With 3 merged levels only the largest is left, and the last pass blends the merged slot into
  // that.
  if (into == 0) return last;
  Run(grow, glsl::kBloomGrow, settings.bloomSpread, bloom[last], bloom[into]);
  for (int i = into; i > 1; --i) Run(grow, glsl::kBloomGrow, settings.bloomSpread, bloom[i], bloom[i - 1]);
  return 1;
}

const PostChain::Composite& PostChain::CompositeFor(const PostProcessing& settings, Effects effects,
                                                    bool scaled) {
  // Four fixed numbers, then two for each effect, so different lists cannot give the same key.
  // Weights, values and exposure are uniforms and stay out of it. The vector is a member so that
  // its memory is used again.
  compositeKey = {scaled, settings.bloom, settings.antiAliasing, static_cast<int>(settings.tonemapper)};
  for (const ScreenEffect* effect : effects) {
    compositeKey.insert(compositeKey.end(),
                        {effect->material->EffectiveShader().Id(), static_cast<int>(effect->stage)});
  }
  const auto found = composites.find(compositeKey);
  if (found != composites.end()) return found->second;
  // A map's entries stay where they are, so the reference outlives later insertions.
  return composites.emplace(compositeKey, BuildComposite(settings, effects, scaled)).first->second;
}

PostChain::Composite PostChain::BuildComposite(const PostProcessing& settings, Effects effects, bool scaled) {
  Composite composite{BuildOrReport(settings, effects, scaled)};
  const Program& program = composite.program;
  composite.exposure = program.Locate("uExposure");
  composite.bloomIntensity = program.Locate("uBloomIntensity");
  composite.bloomSpread = program.Locate("uBloomSpread");
  int unit = kFirstExtraUnit;
  for (size_t i = 0; i < effects.size(); ++i) {
    const ShaderSource& source = SourceOf(*effects[i]);
    // If the effects were dropped because they do not compile, these are all -1. They are stored
    // all the same, as SetEffectValues steps through one location for each value.
    composite.effectUniforms.push_back(program.Locate(Numbered("Weight", i)));
    for (const auto* variables : {&source.properties, &source.uniforms}) {
      for (const ShaderSource::Variable& variable : *variables) {
        composite.effectUniforms.push_back(program.Locate(Numbered(variable.name.Text(), i)));
      }
    }
    for (const Symbol texture : source.textures) program.SetUnit(Numbered(texture.Text(), i), unit++);
  }
  return composite;
}

void PostChain::SetEffectValues(const Composite& composite, Effects effects) {
  auto location = composite.effectUniforms.begin();
  int unit = kFirstExtraUnit;
  for (const ScreenEffect* effect : effects) {
    const ShaderSource& source = SourceOf(*effect);
    const ShaderValues &own = effect->values, &shared = effect->material->values;
    // Above 1, mix would shoot past the effect's own colour.
    glUniform1f(*location++, std::min(effect->weight, 1.0f));
    for (const auto* variables : {&source.properties, &source.uniforms}) {
      for (const ShaderSource::Variable& variable : *variables) {
        // The effect's own value goes first, then the material's; if neither has one, SetUniform
        // falls back to the globals and the initial value.
        SetUniform(*location++, variable, own.FindVector(variable.name) ? &own : &shared);
      }
    }
    for (const Symbol name : source.textures) {
      device.BindExtra((own.FindTexture(name) ? own : shared).FindTexture(name), name, unit++);
    }
  }
}

}  // namespace engine::gl
