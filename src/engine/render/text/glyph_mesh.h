#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/render/draw_list.h"
#include "engine/render/text/rich_text.h"

namespace engine {

class GlyphPage;
class TextBlock;
class Texture;

/// The quads that show one `TextBlock`, kept until its layout or its size on screen changes.
class GlyphMesh {
 public:
  /// Gets ready to draw at `pixelsPerUnit` pixels to one of the block's units, and returns the texture for
  /// the brush. An `exact` mesh has glyphs of just that size on whole pixels, which is sharpest for upright
  /// text that keeps its size. Otherwise they come in a few sizes and are scaled down.
  const Texture& Prepare(TextBlock& block, float pixelsPerUnit, bool exact);
  /// `placement` takes the block's units, from the top left corner of its box and with y up, to the list's.
  /// For an exact mesh those are pixels. `local`, where given, takes the list's units to those in which
  /// LocalPosition() runs in the shader.
  template <class List>
  void AddTo(List& list, const Affine& placement, const Color& color, const Affine* local = nullptr) const {
    const Affine toList = FromAtlasPixels(placement);
    const Affine toLocal = local ? *local * toList : Affine{};
    for (const Piece& piece : pieces) {
      Quad quad = Quad::Of(piece.area, toList);
      quad.uv = piece.uv;
      quad.color = piece.tint.Over(color);
      if (local) quad.custom = Vec4(toLocal.Point(piece.area.min), toLocal.Point(piece.area.max));
      quad.softEdges = Quad::None;
      list.Add(quad);
    }
  }

 private:
  struct Piece {
    Bounds area;  // in the atlas's pixels, y up
    Vec4 uv;
    TextTint tint;
  };
  struct Recipe {
    uint32_t revision = 0;
    float density = 0;
    bool exact = false;

    bool operator==(const Recipe&) const = default;
  };

  /// False when the current page has no room for it.
  bool Build(TextBlock& block);
  Affine FromAtlasPixels(const Affine& placement) const;

  Recipe recipe;
  /// Atlas pixels to a unit: the recipe's, or fewer for a text too large for a page.
  float density = 1;
  std::shared_ptr<GlyphPage> page;
  std::vector<Piece> pieces;
};

}  // namespace engine
