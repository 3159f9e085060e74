#pragma once

#include <map>
#include <memory>
#include <optional>
#include <tuple>

#include "engine/math/bounds.h"
#include "engine/render/texture.h"

namespace engine {

namespace font {
struct Glyph;
}

/// A texture that glyphs are drawn into as they are needed, each at the size it has on screen.
///
/// A page is never tidied. When it is full a new one becomes current, and the old one lasts for as
/// long as some text still shows its glyphs: so nothing that was built from a page ever goes stale.
class GlyphPage {
 public:
  struct Slot {
    /// In pixels from the pen, y up.
    Bounds area;
    Vec4 uv;
  };

  static const std::shared_ptr<GlyphPage>& Current();
  static void StartNew();

  explicit GlyphPage(int size);

  /// The glyph with an em of `size` pixels, moved right by `shift` of a pixel. Null when the page is full.
  const Slot* Find(const font::Glyph& glyph, float size, float shift);
  /// An opaque patch, for rules.
  Vec4 SolidUv() const { return solidUv; }
  const Texture& GetTexture() const { return *texture; }

 private:
  struct Shelf {
    int y = 0;
    int used = 0;
  };

  /// Returns the patch's uv rectangle.
  std::optional<Vec4> Store(const Pixmap& patch);

  Asset<Texture> texture;
  Vec4 solidUv;
  /// The open shelf of each height.
  std::map<int, Shelf> shelves;
  int usedHeight = 0;
  std::map<std::tuple<const font::Glyph*, float, float>, Slot> slots;
};

}  // namespace engine
