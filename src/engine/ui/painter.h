#pragma once

#include <vector>

#include "engine/render/draw_list.h"

namespace engine {

/// What a graphic draws with. It applies the clip, the tint and the groups' alpha, but not the graphic's own
/// colour. Shapes that do not overlap are reordered so that those with the same brush are drawn together.
class Painter {
 public:
  /// From the graphic's space to pixels.
  const Affine& ToScreen() const { return toScreen; }
  float PixelsPerUnit() const { return Length(toScreen.y); }

  /// For the shapes that follow. Each graphic starts with no texture, which is white, and no material.
  void SetBrush(const Texture* texture, const Material* material = nullptr);
  /// Cuts the rest of this graphic off outside a box of its space.
  void ClipTo(const Bounds& box);
  /// A quad in pixels.
  void Add(Quad quad);

  /// A box of the graphic's space as a quad in pixels. Unless it is turned, its edges fall between pixels.
  Quad QuadOf(const Bounds& box) const;
  /// A plain box in the graphic's space. Leaves the brush without a texture.
  void Fill(const Bounds& box, Color color);
  /// Adds a quad with its corners rounded, or with a `border` above 0 only the outline of that. Both are in
  /// the graphic's units. It keeps the brush's texture but not its material.
  void AddRounded(Quad quad, float radius, float border = 0);
  /// `shape` is in pixels. The brush's texture must be the sprite's.
  void AddSliced(const Sprite& sprite, SlicedSprite shape);

  // For the canvases.

  void BeginGraphic(const Affine& matrix, const Bounds& clip, Color tint);
  /// Moves everything that was painted into `list`.
  void Flush(DrawList& list);

 private:
  struct Brush {
    const Texture* texture = nullptr;
    const Material* material = nullptr;
    bool operator==(const Brush&) const = default;
    /// Whether the two make one draw call: their textures may show one picture with different filters.
    bool Joins(const Brush& other) const;
  };
  /// Shapes of one graphic that follow each other with one brush: some quads, or one sliced sprite.
  struct Stroke {
    Brush brush;
    Bounds clip;
    Bounds covered;
    size_t firstQuad = 0;
    size_t quadCount = 0;
    const Sprite* sprite = nullptr;
    SlicedSprite sliced;
  };
  /// Strokes that are drawn together.
  struct Batch {
    Brush brush;
    std::vector<const Stroke*> strokes;
    std::vector<Bounds> blocks;  // around each run of strokes, to pass over most of them at once

    void Add(const Stroke& stroke);
    bool Overlaps(const Bounds& box) const;
  };

  void Add(Quad quad, Brush with);
  Batch& BatchFor(const Stroke& stroke);

  Affine toScreen;
  Bounds clip{};
  Color tint;
  Brush brush;
  bool strokeOpen = false;

  std::vector<Quad> quads;
  std::vector<Stroke> strokes;
  std::vector<Batch> batches;  // kept between frames for their memory
  size_t batchCount = 0;
};

}  // namespace engine
