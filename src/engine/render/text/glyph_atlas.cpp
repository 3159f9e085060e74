/*
 * Packs glyph bitmaps into square textures and remembers where each one lies. Find looks a glyph
 * up by address, size and shift, and on a miss rasterizes it and hands the patch to Store, which
 * puts it on a shelf of its height. When Store has no room Find returns null, and the caller must
 * start a new page and ask again there.
 */
#include "engine/render/text/glyph_atlas.h"

#include "engine/base/service.h"
#include "engine/render/text/font.h"

namespace engine {
namespace {

// One small page holds a whole interface at 1080p.
constexpr int kFirstPageSize = 1024;
constexpr int kPageSize = 2048;
// Heights are rounded up to this step so that glyphs of nearly equal height share a shelf: 18 rows
// go on one of 20.
constexpr int kShelfStep = 4;
/// Clear pixels around a glyph, for its edge to fade into when it is filtered.
constexpr int kMargin = 1;

struct Pages {
  std::shared_ptr<GlyphPage> current = std::make_shared<GlyphPage>(kFirstPageSize);
};

}  // namespace

const std::shared_ptr<GlyphPage>& GlyphPage::Current() { return Service<Pages>().current; }

void GlyphPage::StartNew() { Service<Pages>().current = std::make_shared<GlyphPage>(kPageSize); }

GlyphPage::GlyphPage(int size) : texture(MakeAsset<Texture>(size, size)) {
  solidUv = *Store(Pixmap(2, 2, {255, 255, 255, 255}));
}

const GlyphPage::Slot* GlyphPage::Find(const font::Glyph& glyph, float size, float shift) {
  const auto key = std::tuple(&glyph, size, shift);
  if (const auto found = slots.find(key); found != slots.end()) return &found->second;

  const font::Bitmap bitmap = font::Rasterize(glyph, size, shift);
  Pixmap patch(bitmap.width + 2 * kMargin, bitmap.height + 2 * kMargin, {255, 255, 255, 0});
  for (int row = 0; row < bitmap.height; ++row) {
    for (int x = 0; x < bitmap.width; ++x) {
      // The bitmap starts with its top row and the patch with its bottom one, as `area` has y up.
      patch.At(kMargin + x, kMargin + bitmap.height - 1 - row).a = bitmap.pixels[row * bitmap.width + x];
    }
  }
  const std::optional<Vec4> uv = Store(patch);
  if (!uv) return nullptr;
  const Vec2 corner(bitmap.left - kMargin, bitmap.top - bitmap.height - kMargin);
  return &(slots[key] = {Bounds::FromCorner(corner, Vec2(patch.width, patch.height)), *uv});
}

std::optional<Vec4> GlyphPage::Store(const Pixmap& patch) {
  const int size = texture->Width();
  const int height = (patch.height + kShelfStep - 1) / kShelfStep * kShelfStep;
  // A height seen for the first time gets a shelf that counts as full, so the test below opens a
  // real one.
  Shelf& shelf = shelves.try_emplace(height, Shelf{.used = size}).first->second;
  if (shelf.used + patch.width > size) {
    if (usedHeight + height > size || patch.width > size) return {};
    shelf = {.y = usedHeight};
    usedHeight += height;
  }
  const int x = std::exchange(shelf.used, shelf.used + patch.width);
  texture->Write(x, shelf.y, patch.width, patch.height, std::as_bytes(std::span(patch.pixels)));
  return Vec4(x, shelf.y, x + patch.width, shelf.y + patch.height) / static_cast<float>(size);
}

}  // namespace engine
