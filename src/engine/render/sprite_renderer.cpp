#include "engine/render/sprite_renderer.h"

#include "engine/base/service.h"
#include "engine/reflect/describe.h"
#include "engine/render/draw_list.h"
#include "engine/render/material.h"
#include "engine/render/stage.h"
#include "engine/scene/game_object.h"

namespace engine {

ENUM(SpriteDrawMode, Simple, Sliced, Tiled);
COMPONENT(SpriteRenderer) { type.Authored(FIELDS(sprite, color, flipX, flipY, unmirrored, drawMode, size)); }
COMPONENT(SpriteMask) { type.Authored(FIELDS(sprite, alphaCutoff)); }

inline Bounds SpriteRenderer::Area() const {
  if (!sprite) return {};
  const Vec2 extent = drawMode == SpriteDrawMode::Simple ? sprite->Size() : size;
  return Bounds::Between(-sprite->pivot * extent, (1.0f - sprite->pivot) * extent);
}

Bounds SpriteRenderer::LocalBounds() const {
  const Bounds area = Area();
  return flipX || flipY ? Bounds::Between(area.min * Flip(), area.max * Flip()) : area;
}

Vec2 SpriteRenderer::DrawnFlip() const {
  Vec2 flip = Flip();
  if (unmirrored) {
    const Affine& matrix = object->Matrix();
    if (Cross(matrix.x, matrix.y) < 0) flip.x = -flip.x;
  }
  return flip;
}

Bounds SpriteRenderer::WorldBounds() const {
  if (!unmirrored) return object->Matrix().Box(LocalBounds());
  const Bounds area = Area();
  const Vec2 flip = DrawnFlip();
  return object->Matrix().Box(Bounds::Between(area.min * flip, area.max * flip));
}

const SpriteRenderer* SpriteRenderer::Surface() const {
  const Ref<GameObject> parent = object->Parent();
  return parent ? parent->GetComponentInParent<SpriteRenderer>().Get() : nullptr;
}

void SpriteRenderer::Draw(DrawList& list, const View&) {
  const Material* look = material.Get();
  const ShaderValues* lookValues = &values;
  const SpriteRenderer* surface = unmirrored ? Surface() : nullptr;
  if (surface) {
    // Lettering goes with what it is painted on, and takes on its heat, soot and wear.
    if (!surface->IsActiveAndEnabled()) return;
    if (surface->material && surface->material->coversLettering) {
      look = surface->material.Get();
      lookValues = &surface->values;
    }
  }
  // A material's shader may have its own idea of alpha.
  if (!sprite || (color.a <= 0 && !look)) return;
  const Bounds area = Area();
  const Vec2 flip = DrawnFlip();
  const Affine& matrix = object->Matrix();
  const Affine transform{matrix.x * flip.x, matrix.y * flip.y, matrix.origin};
  // What LocalPosition() in a shader is made of: in the surface's units where its look lies over this one,
  // so that a pattern runs on across the lettering.
  Vec4 corners(area.min * flip, area.max * flip);
  if (look != material.Get()) {
    const GameObject& under = *surface->object;
    corners = Vec4(under.InverseTransformPoint(matrix.Point(area.min * flip)),
                   under.InverseTransformPoint(matrix.Point(area.max * flip)));
  }

  list.SetBrush(look, sprite->texture.Get(), lookValues);
  if (drawMode == SpriteDrawMode::Simple) {
    Quad quad = Quad::Of(area, transform);
    quad.uv = sprite->Uv();
    quad.color = color;
    quad.custom = corners;
    list.Add(quad);
  } else {
    list.Add(*sprite,
             {area, transform, color, corners, 1 / sprite->pixelsPerUnit, drawMode == SpriteDrawMode::Tiled});
  }
}

void SpriteMask::OnEnable() { Service<Stage>().masks.push_back(this); }

void SpriteMask::OnDisable() { std::erase(Service<Stage>().masks, this); }

}  // namespace engine
