#include "world/environment/decals/decal_marks.h"

#include <algorithm>

#include "engine/reflect/describe.h"
#include "engine/render/draw_list.h"
#include "engine/render/material.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/view.h"

namespace game {
namespace {

constexpr float kAlphaCutoff = 0.5f;

Bounds AreaOf(const DecalMarks::Mark& mark) {
  const Bounds picture = mark.sprite->LocalBounds();
  return Bounds::Between(mark.position + picture.min * mark.scale, mark.position + picture.max * mark.scale);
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
}

bool DecalMarks::HasMarkNear(Vec2 point, float radius) const {
  // Newest first: a wound keeps dripping on the same spot.
  return std::any_of(marks.rbegin(), marks.rend(), IsNear(object->Matrix(), point, radius));
}

void DecalMarks::RemoveNear(Vec2 point, float radius) {
  std::erase_if(marks, IsNear(object->Matrix(), point, radius));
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
