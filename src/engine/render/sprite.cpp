/*
 * Checks a loaded sprite and reads its pixels, turning between rows counted from the top and from
 * the bottom.
 */
#include "engine/render/sprite.h"

#include "engine/reflect/describe.h"

namespace engine {

ASSET(Sprite) { type.Authored(FIELDS(texture, rect, pivot, pixelsPerUnit, border)); }

Sprite::Sprite(Asset<Texture> texture, Vec2 pivot, float pixelsPerUnit)
    : texture(texture), rect(Vec2(0), texture->Size()), pivot(pivot), pixelsPerUnit(pixelsPerUnit) {}

void Sprite::OnLoaded() {
  if (!texture) throw ContentError("a sprite needs a texture");
  if (!(pixelsPerUnit > 0)) throw ContentError("pixelsPerUnit must be above 0");
  if (rect == Vec4(0)) rect = Vec4(Vec2(0), texture->Size());
}

Color32 Sprite::Pixel(int x, int y) const {
  if (x < 0 || y < 0 || x >= Width() || y >= Height()) return {};
  // In a texture 100 high, a sprite 20 high with rect.y 10 has its row 0 at texture row 70.
  return texture->Pixel(ToInt(rect.x) + x, texture->Height() - ToInt(rect.y) - Height() + y);
}

}  // namespace engine
