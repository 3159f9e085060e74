/*
 * Draws a picture or plain box in up to two layers: first the filling, which is sliced, rounded or
 * plain, then the outline over it. Both use the same quad, so they share the box that PictureBox
 * works out.
 */
#include "engine/ui/image.h"

#include "engine/reflect/describe.h"
#include "engine/render/material.h"
#include "engine/render/sprite.h"
#include "engine/ui/painter.h"

namespace engine {

COMPONENT(Image) {
  type.Authored(FIELDS(sprite, texture, material, preserveAspect, sliceScale, fill, fillAxis, radius, border,
                       borderColor));
}

Bounds Image::PictureBox() const {
  const Bounds& area = Rect().Area();
  const Vec2 pixels = sprite ? Vec2(sprite->Width(), sprite->Height()) : texture ? texture->Size() : Vec2(0);
  // A picture without a size would divide by zero below, so it takes the whole area.
  if (!preserveAspect || pixels.x <= 0 || pixels.y <= 0) return area;
  const Vec2 fit = area.Size() / pixels;
  // A 200 by 100 picture in a 100 by 100 area has a fit of (0.5, 1); the smaller makes it 100 by
  // 50.
  return Bounds::FromCentre(area.Centre(), pixels * Min(fit.x, fit.y));
}

void Image::Paint(Painter& painter) {
  const Bounds box = PictureBox();
  if (fill <= 0) return;
  if (fill < 1) {
    Vec2 shown = box.Size();
    Along(shown, fillAxis) *= fill;
    // The quad keeps its full size and is only clipped, so a partial fill cuts the picture instead
    // of squeezing it.
    painter.ClipTo(Bounds::FromCorner(box.min, shown));
  }

  Quad quad = painter.QuadOf(box);
  if (sprite) quad.uv = sprite->Uv();
  quad.color = color;

  painter.SetBrush(sprite ? sprite->texture.Get() : texture.Get(), material.Get());
  if (sprite && sprite->border != Vec4(0)) {
    painter.AddSliced(*sprite, {.area = {{0, 0}, {Length(quad.right), Length(quad.up)}},
                                .transform = {Normalised(quad.right), Normalised(quad.up), quad.origin},
                                .color = color,
                                .pixelSize = sliceScale * painter.PixelsPerUnit()});
  } else if (radius > 0 && !material) {
    painter.AddRounded(quad, radius);
  } else {
    painter.Add(quad);
  }

  if (border <= 0) return;
  quad.color = borderColor;
  // The outline is plain colour, so the picture's texture and material have to go first.
  painter.SetBrush(nullptr);
  painter.AddRounded(quad, radius, border);
}

}  // namespace engine
