/*
 * Paints the shape of one statement onto a canvas, once for each of its copies. A Brush reads the
 * statement's options up front, then handles a copy in two passes: coverage goes into a mask, and
 * the covered texels are composed onto the canvas. The passes stay apart because shading and
 * shadows look at neighbouring texels of the finished mask.
 */
#include "bake/sprite/brush.h"

#include <algorithm>
#include <glm/common.hpp>
#include <glm/geometric.hpp>

#include "bake/sprite/noise.h"
#include "bake/sprite/options.h"
#include "bake/sprite/shading.h"
#include "bake/sprite/shape.h"

namespace bake {
namespace {

using glm::ivec2;
using glm::vec2;

// PaintShape rejects options that are not listed here, so a newly read option has to be added.
constexpr std::string_view kShapeOptions =
    "shade tone shadow grain seed round stroke curve alpha soft fade power noise blend angle repeat around "
    "mirror width arc size";

/// A shape that runs off the sprite is shaded as a whole, up to this many texels beyond the edge.
constexpr int kShadingMargin = 32;
/// Settles pixel centres that lie exactly on a slanted edge the same way all along it.
const vec2 kTieBreak(0.002f, 0.003f);

Shading ReadShading(const Line& line) {
  const std::string& command = line.Word(0);
  Shading usual = Shading::Bevel;
  if (command == "tubex" || command == "lathex") usual = Shading::AlongX;
  if (command == "tubey" || command == "lathey") usual = Shading::AlongY;
  // The choice is cast to the enumeration, so the words have to keep its order.
  return static_cast<Shading>(
      ReadChoice(line, "shade", "bevel inset x y ball flat", static_cast<int>(usual)));
}

/// The way in which one statement paints its shape.
class Brush {
 public:
  Brush(const Line& line, const Recipe& recipe, const Palette& palette)
      : recipe(recipe),
        shape(ReadShape(line, recipe.size, recipe.smooth)),
        paint(line.Word(0) == "cut" || line.Word(0) == "keep" ? Paint{Paint::Kind::Erase}
                                                              : palette.ReadPaint(line, line.Word(1))),
        shading(ReadShading(line)),
        blend(ReadBlend(line)),
        tone(static_cast<int>(line.Option("tone", 0))),
        seed(static_cast<int>(line.Option("seed", 0))),
        alpha(line.Option("alpha", 1)),
        softness(std::max(line.Option("soft", 0), 0.f)),
        fadePower(ReadPositive(line, "power", 1)),
        fade(ReadNumbers(line, "fade", 4, 4)),
        noise(ReadNumbers(line, "noise", 1, 2)),
        grain(ReadNumbers(line, "grain", 1, 3)) {
    // By default a shadow falls only from shaded shapes that are not inset and are blended over,
    // in recipes that are not smooth. The option overrides this either way.
    const bool raised =
        paint.kind == Paint::Kind::Shaded && shading != Shading::Inset && blend == Blend::Over;
    castsShadow = line.Option("shadow", raised && !recipe.smooth) != 0;
    // Values left out become 1: a noise of 4 means size 4 at full strength, and a grain of 0.2
    // means streaks of 1 by 1.
    if (!noise.empty()) noise.resize(2, 1);
    if (!grain.empty()) grain.resize(3, 1);
    if (!noise.empty() && noise[0] < 1) line.Fail("the size of noise is at least 1");
    if (!grain.empty() && (grain[1] < 1 || grain[2] < 1)) line.Fail("the size of grain is at least 1");
    // Opacity divides by the squared distance between these points.
    if (!fade.empty() && fade[0] == fade[2] && fade[1] == fade[3])
      line.Fail("a fade needs two different points");
  }

  vec2 Middle() const { return (shape.min + shape.max) / 2.f; }

  // Texel centres are mapped back into the shape's own space, where distance, density and fade are
  // measured. Without a silhouette the whole canvas may be painted.
  void Apply(const Placement& copy, const Canvas* silhouette, Canvas& canvas) const {
    const Placement toTexels = copy.Then(Placement::Scaled(vec2(recipe.scale)));
    const Placement toShape = toTexels.Inverse();
    const int margin = paint.kind == Paint::Kind::Shaded ? kShadingMargin : 0;
    Mask mask(
        toTexels.Covered(shape.min - softness, shape.max + softness, {ivec2(-margin), canvas.size + margin}));
    ForEachTexel(mask.area, [&](ivec2 at) {
      // Texels outside the silhouette get no coverage, so shading treats its outline as an edge of
      // the shape.
      if (silhouette && !(silhouette->Contains(at) && (*silhouette)[at].colour.a > 0)) return;
      mask[at] = Coverage(toShape(vec2(at) + 0.5f));
    });
    ForEachTexel({glm::max(mask.area.min, 0), glm::min(mask.area.max, canvas.size)}, [&](ivec2 at) {
      if (mask[at] > 0) Deposit(canvas[at], mask, at, mask[at] * Opacity(toShape(vec2(at) + 0.5f), at));
      // Darkens by one step the texel that follows a solid one in y. It comes after the deposit,
      // so a partly covered texel is painted first.
      if (castsShadow && !mask.Solid(at) && mask.Solid(at - ivec2(0, 1))) canvas[at] = canvas[at].Shifted(-1);
    });
  }

 private:
  static void ForEachTexel(Area area, const auto& visit) {
    for (int y = area.min.y; y < area.max.y; ++y) {
      for (int x = area.min.x; x < area.max.x; ++x) visit(ivec2(x, y));
    }
  }

  // Distance is negative inside. A smooth edge is a ramp one texel wide: at scale 4 coverage is
  // 0.5 on the edge and 0 from 0.125 units outside. A soft edge likewise passes 0.5 there and ends
  // half the softness away.
  float Coverage(vec2 point) const {
    if (softness > 0) return glm::smoothstep(-softness / 2, softness / 2, -shape.distance(point));
    if (recipe.smooth) return std::clamp(0.5f - shape.distance(point) * recipe.scale, 0.f, 1.f);
    return shape.distance(point + kTieBreak) < 0 ? 1 : 0;
  }

  float Opacity(vec2 point, ivec2 texel) const {
    float opacity = alpha;
    if (shape.density) opacity *= shape.density(point);
    if (!fade.empty()) {
      const vec2 start(fade[0], fade[1]);
      // The fade depends only on the distance along the run. From (0,0) to (10,0), the point
      // (2.5,7) keeps 0.75, or 0.5625 with a power of 2.
      const vec2 run = vec2(fade[2], fade[3]) - start;
      opacity *=
          std::pow(std::clamp(1 - glm::dot(point - start, run) / glm::dot(run, run), 0.f, 1.f), fadePower);
    }
    if (!noise.empty()) {
      // Rounds to a whole number of cells, at least one: a size of 32 with noise of 5 gives 6.
      const ivec2 cells = glm::max(ivec2(recipe.size / noise[0] + 0.5f), 1);
      opacity *= glm::mix(1.f, Clouds(vec2(texel) / vec2(recipe.TexelSize()), cells, seed), noise[1]);
    }
    // Clamped only here, so an alpha of 2 holds a linear fade at full opacity for its first half.
    return std::clamp(opacity, 0.f, 1.f);
  }

  /// Mostly darker, as pores and cracks are.
  int GrainAt(ivec2 texel) const {
    if (grain.empty()) return 0;
    constexpr float kLightShare = 0.35f;
    vec2 point = vec2(texel) / recipe.scale;
    // Each row or column of streaks starts somewhere else, or they would line up as a grid.
    const int along = grain[1] >= grain[2] ? 0 : 1;
    // Shifts along the longer side by a random share of its length, chosen by the row or column
    // across it. The -1 keeps these rolls apart from those of the streaks, whose cells are not
    // negative.
    point[along] += RandomAt(ivec2(point[1 - along] / grain[2 - along], -1), seed) * grain[1 + along];
    const float roll = RandomAt(ivec2(point / vec2(grain[1], grain[2])), seed);
    if (roll >= grain[0]) return 0;
    // One roll decides both: with a share of 0.2, rolls below 0.07 lighten, those from there to
    // 0.2 darken, and the rest change nothing.
    return roll < grain[0] * kLightShare ? 1 : -1;
  }

  void Deposit(Pixel& target, const Mask& mask, ivec2 at, float opacity) const {
    const int shift = tone + GrainAt(at);
    switch (paint.kind) {
      case Paint::Kind::Flat: Compose(target, paint.pixel.Shifted(shift), opacity, blend); break;
      case Paint::Kind::Shaded:
        Compose(target, Pixel::FromRamp(*paint.pixel.ramp, ToneAt(mask, at, shading) + shift), opacity,
                blend);
        break;
      case Paint::Kind::Shift: {
        // The paint is the target's own colour moved along by some steps, so it recolours what is
        // already there.
        Pixel shifted = target.Shifted(paint.shift + shift);
        shifted.colour.a = 1;
        Compose(target, shifted, opacity, Blend::Inside);
        break;
      }
      // Lowers alpha in proportion and leaves the colour: an opacity of 0.25 keeps three quarters.
      // Tone, grain and blend have no effect here.
      case Paint::Kind::Erase: target.colour.a *= 1 - opacity; break;
    }
  }

  // Held by reference, so the recipe has to outlive the brush.
  const Recipe& recipe;
  Shape shape;
  Paint paint;
  Shading shading;
  Blend blend;
  int tone;
  uint32_t seed;
  float alpha, softness, fadePower;
  std::vector<float> fade, noise, grain;
  bool castsShadow;
};

}  // namespace

Blend ReadBlend(const Line& line) {
  return static_cast<Blend>(ReadChoice(line, "blend", "over inside behind add"));
}

void PaintShape(const Line& line, const Recipe& recipe, const Palette& palette, const Canvas* silhouette,
                Canvas& canvas) {
  const Brush brush(line, recipe, palette);
  // Checked before any copy is painted, so an unknown option leaves the canvas untouched.
  line.ExpectOptions(kShapeOptions);
  for (const Placement& copy :
       ReadCopies(line, Placement::Turned(line.Option("angle", 0), brush.Middle()), recipe.size)) {
    brush.Apply(copy, silhouette, canvas);
  }
}

}  // namespace bake
