/*
 * Draws a text block in the world. The block lays its characters out from the top left corner of
 * the box with y downwards, and `Placement` carries them to the world, where y points up. Both
 * drawing and measuring hand `size` to the block first, since it may have changed since the last
 * call.
 */
#include "engine/render/text/world_text.h"

#include "engine/render/draw_list.h"
#include "engine/render/material.h"
#include "engine/render/text/text_members.h"
#include "engine/render/view.h"
#include "engine/scene/game_object.h"

namespace engine {

COMPONENT(WorldText) {
  type.Authored(FIELDS(color, size, unmirrored, apart));
  DescribeTextMembers(type);
}

WorldText::WorldText() {
  block.SetStyle({.fontSize = 0.25f, .align = TextAlign::Center, .verticalAlign = TextVerticalAlign::Middle});
}

Affine WorldText::Placement() const {
  Affine matrix = object->Matrix();
  // A negative cross product means that the axes are mirrored. Turning x round undoes that and
  // keeps the object's origin in place.
  if (unmirrored && Cross(matrix.x, matrix.y) < 0) matrix.x = -matrix.x;
  return matrix * Affine{.origin = Vec2(-size.x, size.y) / 2.0f};
}

Bounds WorldText::WorldBounds() const {
  block.SetBox(size);
  const Bounds extent = block.Extent();
  // Negating y swaps the ends: an extent from 0.5 to 1.5 below the corner becomes -1.5 to -0.5.
  return Placement().Box({{extent.min.x, -extent.max.y}, {extent.max.x, -extent.min.y}});
}

Lettering WorldText::Look() const {
  return unmirrored && !apart ? Lettering::On(*this) : Lettering::Own(*this);
}

const Material* WorldText::DrawnMaterial() const { return Look().material; }

void WorldText::Draw(DrawList& list, const View& view) {
  // A label painted on an item goes with it, and takes on its heat, soot and wear.
  const Lettering look = Look();
  if (!look.Shown()) return;
  block.SetBox(size);
  const Affine placement = Placement();
  // The longer axis decides, so that an unevenly scaled text has enough detail in both directions.
  const float pixelsPerUnit = view.pixelsPerUnit * Max(Length(placement.x), Length(placement.y));
  list.SetBrush(look.material, &mesh.Prepare(block, pixelsPerUnit, false), look.values);
  const Affine toSurface = look.covered ? look.SurfaceFromWorld() : Affine{};
  mesh.AddTo(list, placement, color, look.covered ? &toSurface : nullptr);
}

}  // namespace engine
