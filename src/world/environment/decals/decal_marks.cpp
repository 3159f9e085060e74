#include "world/environment/decals/decal_marks.h"

#include <algorithm>
#include <cmath>

#include "engine/reflect/describe.h"
#include "engine/render/draw_list.h"
#include "engine/render/material.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/view.h"

namespace game {
namespace {

constexpr float kAlphaCutoff = 0.5f;
/// Fewer are looked through whole.
constexpr size_t kFewMarks = 32;
/// A search that spans more squares than this looks through them all, as when the surface is shrunk a lot.
constexpr int kMostSquares = 64;
/// Widens the searched box a little, so that rounding never leaves out a mark at the edge.
constexpr float kSearchMargin = 1.001f;

Bounds AreaOf(const DecalMarks::Mark& mark) {
  const Bounds picture = mark.sprite->LocalBounds();
  return Bounds::Between(mark.position + picture.min * mark.scale, mark.position + picture.max * mark.scale);
}

/// The column or row of the square that holds a coordinate, kept within what a key holds.
int32_t SquareAt(float coordinate, float side) {
  constexpr float kFarthest = 1 << 30;
  const float square = std::floor(coordinate / side);
  return std::isnan(square) ? 0 : static_cast<int32_t>(Clamp(square, -kFarthest, kFarthest));
}

auto IsNear(const Affine& toWorld, Vec2 point, float radius) {
  return [=](const DecalMarks::Mark& mark) {
    return DistanceSquared(toWorld.Point(mark.position), point) < Square(radius);
  };
}

}  // namespace

COMPONENT(DecalMarks) { type.Runtime(FIELDS(surface)); }

void DecalMarks::Add(Mark mark) {
  if (marks.empty()) extent = AreaOf(mark);
  extent.Encapsulate(AreaOf(mark));
  marks.push_back(std::move(mark));
  if (index.square != Vec2{}) AddToIndex(static_cast<uint32_t>(marks.size() - 1));
}

bool DecalMarks::HasMarkNear(Vec2 point, float radius) const {
  if (!(radius > 0)) return false;
  const Affine& toWorld = object->Matrix();
  const auto near = IsNear(toWorld, point, radius);
  // Newest first: a wound keeps dripping on the same spot.
  const auto lookThroughAll = [&] { return std::any_of(marks.rbegin(), marks.rend(), near); };
  if (marks.size() < kFewMarks) return lookThroughAll();

  // The box in the surface's space around the circle in the world.
  const Affine toLocal = toWorld.Inverse();
  const Vec2 centre = toLocal.Point(point);
  const Vec2 reach = Vec2(std::hypot(toLocal.x.x, toLocal.y.x), std::hypot(toLocal.x.y, toLocal.y.y)) *
                     (radius * kSearchMargin);
  if (!(reach.x > 0 && reach.y > 0) || !IsFinite(reach) || !IsFinite(centre)) return lookThroughAll();
  if (index.square == Vec2{}) {
    index.square = reach * 2;
    for (uint32_t i = 0; i < marks.size(); ++i) AddToIndex(i);
  }

  const int32_t left = SquareAt(centre.x - reach.x, index.square.x);
  const int32_t right = SquareAt(centre.x + reach.x, index.square.x);
  const int32_t bottom = SquareAt(centre.y - reach.y, index.square.y);
  const int32_t top = SquareAt(centre.y + reach.y, index.square.y);
  if ((int64_t{right} - left + 1) * (int64_t{top} - bottom + 1) > kMostSquares) return lookThroughAll();
  for (int32_t x = left; x <= right; ++x)
    for (int32_t y = bottom; y <= top; ++y)
      if (const auto square = index.marks.find(SquareOf(x, y)); square != index.marks.end())
        for (const uint32_t i : square->second)
          if (near(marks[i])) return true;
  return false;
}

void DecalMarks::RemoveNear(Vec2 point, float radius) {
  std::erase_if(marks, IsNear(object->Matrix(), point, radius));
  // Built again at the next search, since the marks have moved up.
  index = {};
}

void DecalMarks::AddToIndex(uint32_t mark) const {
  const Vec2 at = marks[mark].position;
  index.marks[SquareOf(SquareAt(at.x, index.square.x), SquareAt(at.y, index.square.y))].push_back(mark);
}

uint64_t DecalMarks::SquareOf(int32_t column, int32_t row) {
  return uint64_t{static_cast<uint32_t>(column)} << 32 | static_cast<uint32_t>(row);
}

void DecalMarks::Draw(DrawList& list, const View& view) {
  if (marks.empty() || !surface || !surface->sprite) return;
  const Affine& matrix = object->Matrix();
  const Bounds inView = matrix.Inverse().Box(view.bounds);
  // The shader paints in the pixels of the surface, so it is told where among them each mark lies.
  const Vec2 corner = surface->LocalBounds().min;
  const Vec2 pixelsPerUnit = Abs(object->WorldScale()) * Sprite::kDefaultPixelsPerUnit;

  const Texture* texture = nullptr;
  for (const Mark& mark : marks) {
    const Bounds area = AreaOf(mark);
    if (!area.Intersects(inView)) continue;
    if (texture != mark.sprite->texture.Get()) {
      texture = mark.sprite->texture.Get();
      list.SetBrush(material.Get(), texture);
      ClipToSurface(list);
    }
    const Vec2 firstPixel = (area.min - corner) * pixelsPerUnit;
    Quad quad = Quad::Of(area, matrix);
    quad.uv = mark.sprite->Uv();
    quad.color = mark.colour;
    quad.custom = Vec4({Repeat(firstPixel.x, 1), Repeat(firstPixel.y, 1)}, area.Size() * pixelsPerUnit);
    list.Add(quad);
  }
  list.ClearClip();
}

void DecalMarks::ClipToSurface(DrawList& list) const {
  const Sprite& outline = *surface->sprite;
  Vec2 stretch{surface->flipX ? -1.f : 1.f, surface->flipY ? -1.f : 1.f};
  if (surface->drawMode != SpriteDrawMode::Simple) stretch *= surface->size / outline.Size();
  list.SetClip(outline, object->Matrix() * Affine::From({}, 0, stretch), kAlphaCutoff);
}

}  // namespace game
