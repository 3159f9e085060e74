/*
 * Turns the placed characters of a text block into textured quads measured in atlas pixels.
 * Prepare picks a density and, only when the recipe has changed, has Build collect the pieces from
 * the current page. A full page makes Build fail, and it starts over on a new one. FromAtlasPixels
 * later divides by the same density to bring the pieces back to the block's units.
 */
#include "engine/render/text/glyph_mesh.h"

#include <cmath>

#include "engine/render/text/font.h"
#include "engine/render/text/glyph_atlas.h"
#include "engine/render/text/text_block.h"

namespace engine {
namespace {

// The sizes of an em in the atlas, in pixels. Text beyond them is scaled.
constexpr float kSmallestEm = 4;
constexpr float kLargestEm = 256;
/// Up to this size a glyph is drawn at each third of a pixel, or the spacing would look uneven.
constexpr float kLargestShiftedEm = 36;
constexpr float kShifts = 3;
constexpr float kSizesPerOctave = 2;
constexpr int kMaxHalvings = 8;

// In ems; heights are above the baseline.
constexpr float kRuleThickness = 0.065f;
constexpr float kUnderlineHeight = -0.17f;
constexpr float kStrikeHeight = 0.26f;

}  // namespace

const Texture& GlyphMesh::Prepare(TextBlock& block, float pixelsPerUnit, bool exact) {
  const float fontSize = Max(block.Style().fontSize, 1e-4f);
  float em = fontSize * pixelsPerUnit;
  exact = exact && em >= kSmallestEm && em <= kLargestEm;
  if (!exact) {
    // A NaN fails the comparison as well and becomes the smallest size.
    em = em > kSmallestEm ? Min(em, kLargestEm) : kSmallestEm;
    // Rounds up to the next half power of two, so a text that grows smoothly is rebuilt only at
    // steps: an em of 20 pixels becomes 22.6, and 16 stays 16.
    pixelsPerUnit = std::exp2(std::ceil(std::log2(em) * kSizesPerOctave) / kSizesPerOctave) / fontSize;
  }

  const Recipe wanted{block.Revision(), pixelsPerUnit, exact};
  if (wanted != recipe) {
    // Keeps the density asked for, not the halved one, or a text too large for a page would be
    // rebuilt at each call.
    recipe = wanted;
    density = pixelsPerUnit;
    // The first failure may only mean that other texts have filled the page, so the density is
    // halved from the second on.
    for (int attempt = 0; !Build(block) && attempt <= kMaxHalvings; ++attempt) {
      GlyphPage::StartNew();
      if (attempt > 0) density /= 2;
    }
  }
  return page->GetTexture();
}

bool GlyphMesh::Build(TextBlock& block) {
  page = GlyphPage::Current();
  pieces.clear();
  for (const PlacedCharacter& character : block.Characters()) {
    const RichCharacter& source = *character.source;
    const float em = character.size * density;
    if (em < 1) continue;
    Vec2 pen = Vec2(character.pen.x, -character.pen.y) * density;
    if (recipe.exact) pen.y = Round(pen.y);

    const auto addRule = [&](float height) {
      Vec2 corner = pen + Vec2(0, height * em);
      float thickness = kRuleThickness * em;
      if (recipe.exact) {
        corner.y = Round(corner.y);
        thickness = Max(Round(thickness), 1);
      }
      const Bounds area = Bounds::FromCorner(corner, {character.advance * density, thickness});
      pieces.push_back({area, page->SolidUv(), source.tint});
    };
    if (source.underline) addRule(kUnderlineHeight);
    if (source.strike) addRule(kStrikeHeight);
    if (!character.glyph) continue;

    if (source.cellWidth > 0) pen.x += (character.advance * density - character.glyph->advance * em) / 2;
    float shift = 0;
    if (recipe.exact) {
      // Counts in thirds: a pen at 10.4 becomes 31, which is pixel 10 and a shift of 1/3. Larger
      // glyphs go to whole pixels, here 30 and no shift.
      const float x = em <= kLargestShiftedEm ? Round(pen.x * kShifts) : Round(pen.x) * kShifts;
      pen.x = std::floor(x / kShifts);
      shift = (x - pen.x * kShifts) / kShifts;
    }
    const float drawnEm = Min(em, kLargestEm);
    const GlyphPage::Slot* slot = page->Find(*character.glyph, Round(drawnEm * 4) / 4, shift);
    if (!slot) return false;
    const float scale = em / drawnEm;
    pieces.push_back({{pen + slot->area.min * scale, pen + slot->area.max * scale}, slot->uv, source.tint});
  }
  return true;
}

Affine GlyphMesh::FromAtlasPixels(const Affine& placement) const {
  const Vec2 origin = placement.origin;
  return {placement.x / density, placement.y / density,
          recipe.exact ? Vec2(Round(origin.x), Round(origin.y)) : origin};
}

}  // namespace engine
