/*
 * Draws a sprite as a single quad or as a sliced or tiled area, and gives the bounds to match.
 * Area is the rectangle about the pivot before any mirroring; WorldBounds and Draw both apply the
 * same flips to it, so that the box fits the picture. Lettering settles whose material and values
 * are used, and whether anything is drawn at all.
 */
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
  // A pivot of (0.5, 0) and an extent of (2, 1) give a box from (-1, 0) to (1, 1).
  return Bounds::Between(-sprite->pivot * extent, (1.0f - sprite->pivot) * extent);
}

Bounds SpriteRenderer::LocalBounds() const {
  const Bounds area = Area();
  // A flip swaps the lower and upper edges, so the box is built anew from both corners.
  return flipX || flipY ? Bounds::Between(area.min * Flip(), area.max * Flip()) : area;
}

Vec2 SpriteRenderer::DrawnFlip() const {
  Vec2 flip = Flip();
  if (unmirrored) {
    const Affine& matrix = object->Matrix();
    // A negative cross product means that the object's axes are mirrored. Turning one axis round
    // undoes that, whichever of them was mirrored.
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

Lettering Lettering::Own(const Renderer& renderer) {
  return {.material = renderer.material.Get(), .values = &renderer.values};
}

Lettering Lettering::On(const Renderer& renderer) {
  Lettering lettering = Own(renderer);
  // The search begins at the parent, so a sprite is never its own surface.
  if (const Ref<GameObject> parent = renderer.object->Parent())
    lettering.surface = parent->GetComponentInParent<SpriteRenderer>().Get();
  // Without such a material the lettering keeps its own look, but the surface still decides
  // whether it shows.
  if (lettering.surface && lettering.surface->material && lettering.surface->material->coversLettering) {
    lettering.material = lettering.surface->material.Get();
    lettering.values = &lettering.surface->values;
    lettering.covered = true;
  }
  return lettering;
}

bool Lettering::Shown() const { return !surface || surface->IsActiveAndEnabled(); }

// Call it only where there is a surface.
Affine Lettering::SurfaceFromWorld() const { return surface->object->Matrix().Inverse(); }

const Material* SpriteRenderer::DrawnMaterial() const {
  return unmirrored ? Lettering::On(*this).material : material.Get();
}

void SpriteRenderer::Draw(DrawList& list, const View&) {
  // Lettering goes with what it is painted on, and takes on its heat, soot and wear.
  const Lettering look = unmirrored ? Lettering::On(*this) : Lettering::Own(*this);
  if (!look.Shown()) return;
  // A material's shader may have its own idea of alpha.
  if (!sprite || (color.a <= 0 && !look.material)) return;
  const Bounds area = Area();
  const Vec2 flip = DrawnFlip();
  const Affine& matrix = object->Matrix();
  // The flips go into the axes and `area` stays as it is, so the texture coordinates need no
  // change.
  const Affine transform{matrix.x * flip.x, matrix.y * flip.y, matrix.origin};
  // What LocalPosition() in a shader is made of: in the surface's units where its look lies over this one,
  // so that a pattern runs on across the lettering.
  Vec4 corners(area.min * flip, area.max * flip);
  if (look.covered) {
    const Affine toSurface = look.SurfaceFromWorld() * matrix;
    corners = Vec4(toSurface.Point(area.min * flip), toSurface.Point(area.max * flip));
  }

  list.SetBrush(look.material, sprite->texture.Get(), look.values);
  if (drawMode == SpriteDrawMode::Simple) {
    Quad quad = Quad::Of(area, transform);
    quad.uv = sprite->Uv();
    quad.color = color;
    quad.custom = corners;
    list.Add(quad);
  } else {
    // The fifth value is the units in a pixel, for the border: at 35 pixels per unit, 7 pixels
    // become 0.2 units.
    list.Add(*sprite,
             {area, transform, color, corners, 1 / sprite->pixelsPerUnit, drawMode == SpriteDrawMode::Tiled});
  }
}

void SpriteMask::OnEnable() { Service<Stage>().masks.push_back(this); }

// The stage holds plain pointers, so a mask must leave the list when it is disabled.
void SpriteMask::OnDisable() { std::erase(Service<Stage>().masks, this); }

}  // namespace engine
