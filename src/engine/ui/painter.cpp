/*
 * Collects shapes as strokes and turns them into draw calls in Flush. BeginGraphic sets the
 * matrix, clip and tint for what follows; the Add methods tint and measure a shape and put it into
 * the open stroke or a new one. Flush then deals the strokes out to batches by brush and writes
 * batch after batch to the draw list. Batches point into the stroke list, which therefore must not
 * grow until the flush is over.
 */
#include "engine/ui/painter.h"

#include "engine/render/texture.h"
#include "engine/ui/canvas_stack.h"

namespace engine {
namespace {

constexpr size_t kStrokesPerBlock = 16;

// Halves go up on both sides of zero, so -1.5 becomes -1 and 1.5 becomes 2, and a box moved by
// whole pixels keeps its size.
Vec2 Rounded(Vec2 point) { return {std::floor(point.x + 0.5f), std::floor(point.y + 0.5f)}; }

Bounds BoxAround(const Quad& quad) { return Affine{quad.right, quad.up, quad.origin}.Box({{0, 0}, {1, 1}}); }

/// Boxes that only touch share no pixel.
bool ShareArea(const Bounds& a, const Bounds& b) { return ui::HasArea(ui::Overlap(a, b)); }

}  // namespace

void Painter::BeginGraphic(const Affine& matrix, const Bounds& graphicClip, Color graphicTint) {
  toScreen = matrix;
  clip = {Rounded(graphicClip.min), Rounded(graphicClip.max)};
  tint = graphicTint;
  brush = {};
  strokeOpen = false;
}

void Painter::SetBrush(const Texture* texture, const Material* material) { brush = {texture, material}; }

void Painter::ClipTo(const Bounds& box) {
  clip = ui::Overlap(clip, BoxAround(QuadOf(box)));
  // A stroke has a single clip, so what follows needs a new one.
  strokeOpen = false;
}

Quad Painter::QuadOf(const Bounds& box) const {
  if (toScreen.x.y != 0 || toScreen.y.x != 0) return Quad::Of(box, toScreen);
  // Rounding both corners, rather than the size, keeps neighbours joined: unscaled edges at 0.3,
  // 10.4 and 20.6 become 0, 10 and 21.
  const Vec2 from = Rounded(toScreen.Point(box.min));
  Vec2 size = Rounded(toScreen.Point(box.max)) - from;
  // A hairline must not vanish between two pixels.
  const Vec2 exact = toScreen.Vector(box.Size());
  for (int axis : {0, 1}) {
    if (size[axis] == 0 && std::abs(exact[axis]) > 0.25f) size[axis] = Sign(exact[axis]);
  }
  return Quad::Of({from, from + size});
}

void Painter::Add(Quad quad) { Add(quad, brush); }

void Painter::Add(Quad quad, Brush with) {
  quad.color = quad.color * tint;
  const Bounds covered = ui::Overlap(BoxAround(quad), clip);
  if (quad.color.a <= 0 || !ui::HasArea(covered)) return;

  // The flag is tested first because `strokes` may be empty while no stroke is open.
  if (!std::exchange(strokeOpen, true) || strokes.back().brush != with)
    strokes.push_back({.brush = with, .clip = clip, .covered = covered, .firstQuad = quads.size()});
  strokes.back().covered.Encapsulate(covered);
  ++strokes.back().quadCount;
  quads.push_back(quad);
}

void Painter::Fill(const Bounds& box, Color color) {
  SetBrush(nullptr);
  Quad quad = QuadOf(box);
  quad.color = color;
  Add(quad);
}

void Painter::AddRounded(Quad quad, float radius, float border) {
  const float scale = PixelsPerUnit();
  // A border of 0 means filled, so a thin outline that rounds to 0 is raised to 1 pixel.
  quad.custom = {radius * scale, border > 0 ? Max(Round(border * scale), 1) : 0, 0, 0};
  quad.rounded = true;
  Add(quad, {brush.texture, nullptr});
}

// A sliced sprite is a stroke of its own without quads, so the open one ends here.
void Painter::AddSliced(const Sprite& sprite, SlicedSprite shape) {
  shape.color = shape.color * tint;
  const Bounds covered = ui::Overlap(shape.transform.Box(shape.area), clip);
  strokes.push_back({.brush = brush, .clip = clip, .covered = covered, .sprite = &sprite, .sliced = shape});
  strokeOpen = false;
}

bool Painter::Brush::Joins(const Brush& other) const {
  return material == other.material &&
         (texture == other.texture ||
          (texture && other.texture && &texture->Image() == &other.texture->Image()));
}

void Painter::Batch::Add(const Stroke& stroke) {
  if (strokes.size() % kStrokesPerBlock == 0) blocks.push_back(stroke.covered);
  blocks.back().Encapsulate(stroke.covered);
  strokes.push_back(&stroke);
}

bool Painter::Batch::Overlaps(const Bounds& box) const {
  for (size_t block = blocks.size(); block-- > 0;) {
    if (!ShareArea(blocks[block], box)) continue;
    // With 20 strokes the second block ends at 20, not 32, and covers strokes 16 to 19.
    for (size_t i = Min((block + 1) * kStrokesPerBlock, strokes.size()); i-- > block * kStrokesPerBlock;) {
      if (ShareArea(strokes[i]->covered, box)) return true;
    }
  }
  return false;
}

Painter::Batch& Painter::BatchFor(const Stroke& stroke) {
  // It can join an earlier batch as long as it passes under nothing on the way there.
  for (size_t i = batchCount; i-- > 0;) {
    // Asked before the overlap: the stroke goes to the end of the batch it joins, and so still
    // lies over that batch's shapes.
    if (batches[i].brush.Joins(stroke.brush)) return batches[i];
    if (batches[i].Overlaps(stroke.covered)) break;
  }
  // A white shape can be drawn with any texture, and so with the last batch.
  if (!stroke.brush.texture && batchCount > 0 &&
      batches[batchCount - 1].brush.material == stroke.brush.material)
    return batches[batchCount - 1];
  if (batchCount == batches.size()) batches.emplace_back();
  Batch& batch = batches[batchCount++];
  batch.brush = stroke.brush;
  // Batches are reused, and these pointers belong to strokes that an earlier flush cleared.
  batch.strokes.clear();
  batch.blocks.clear();
  return batch;
}

void Painter::Flush(DrawList& list) {
  batchCount = 0;
  for (const Stroke& stroke : strokes) BatchFor(stroke).Add(stroke);

  std::optional<Bounds> listClip;
  for (const Batch& batch : std::span(batches).first(batchCount)) {
    const Brush* listBrush = nullptr;
    for (const Stroke* stroke : batch.strokes) {
      // Within a batch that has a texture, white shapes stay white.
      if (!listBrush || *listBrush != stroke->brush) {
        listBrush = &stroke->brush;
        list.SetBrush(listBrush->material, listBrush->texture);
      }
      // The clip carries over from one batch to the next, so it is set only on a change.
      if (listClip != stroke->clip) list.SetClip(listClip.emplace(stroke->clip));
      if (stroke->sprite) list.Add(*stroke->sprite, stroke->sliced);
      for (const Quad& quad : std::span(quads).subspan(stroke->firstQuad, stroke->quadCount)) list.Add(quad);
    }
  }
  strokes.clear();
  quads.clear();
  strokeOpen = false;
}

}  // namespace engine
