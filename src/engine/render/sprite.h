#pragma once

#include "engine/math/bounds.h"
#include "engine/reflect/asset.h"
#include "engine/render/texture.h"

namespace engine {

/// A rectangle of a texture, with a size in the world.
class Sprite : public Resource {
 public:
  static constexpr float kDefaultPixelsPerUnit = 35;

  Sprite() = default;
  /// All of the texture.
  explicit Sprite(Asset<Texture> texture, Vec2 pivot = Vec2(0.5f),
                  float pixelsPerUnit = kDefaultPixelsPerUnit);

  Asset<Texture> texture;
  /// x, y, width and height in pixels, counted from the picture's top left corner as in an image editor.
  /// A definition that leaves it out takes all of the texture.
  Vec4 rect;
  /// The point at the object's origin, from (0, 0) at the bottom left to (1, 1) at the top right.
  Vec2 pivot{0.5f};
  float pixelsPerUnit = kDefaultPixelsPerUnit;
  /// Left, bottom, right and top, in pixels: what keeps its size when the sprite is sliced or tiled.
  Vec4 border;

  /// In pixels.
  int Width() const { return static_cast<int>(rect.z); }
  int Height() const { return static_cast<int>(rect.w); }
  /// In world units.
  Vec2 Size() const { return Vec2(rect.z, rect.w) / pixelsPerUnit; }
  /// In world units, around the pivot.
  Bounds LocalBounds() const { return {-pivot * Size(), (1.0f - pivot) * Size()}; }
  /// The texture coordinates of the left, bottom, right and top edges.
  Vec4 Uv() const {
    const Vec2 size = texture->Size();
    return Vec4(rect.x, size.y - rect.y - rect.w, rect.x + rect.z, size.y - rect.y) / Vec4(size, size);
  }

  /// Counted from the sprite's bottom left corner; clear outside the sprite.
  Color32 Pixel(int x, int y) const;

  void OnLoaded() override;
};

}  // namespace engine
