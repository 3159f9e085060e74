#pragma once

#include <cstdint>
#include <span>
#include <unordered_map>
#include <vector>

#include "core/prelude.h"
#include "engine/render/renderer.h"

namespace engine {
class Sprite;
class SpriteRenderer;
}  // namespace engine

namespace game {

/// Draws any number of marks as one batch, cut to the outline of a sprite. It sits at that sprite's origin.
class DecalMarks : public Renderer {
 public:
  /// In the space of the surface.
  struct Mark {
    Asset<Sprite> sprite;
    Vec2 position;
    Vec2 scale{1, 1};
    Color colour;
  };

  Ref<SpriteRenderer> surface;

  std::span<const Mark> Marks() const { return marks; }
  void Add(Mark mark);
  /// The point and the radius are in the world.
  bool HasMarkNear(Vec2 point, float radius) const;
  void RemoveNear(Vec2 point, float radius);

  Bounds WorldBounds() const override { return object->Matrix().Box(extent); }
  void Draw(DrawList& list, const View& view) override;

 private:
  /// The marks by square of the surface, so that a drip on a floor covered in them looks at a few. The
  /// squares are sized by the first search and kept in the surface's space, so moving the surface keeps them
  /// right.
  struct Index {
    Vec2 square;  // zero until it is built
    std::unordered_map<uint64_t, std::vector<uint32_t>> marks;
  };

  void ClipToSurface(DrawList& list) const;
  void AddToIndex(uint32_t mark) const;
  static uint64_t SquareOf(int32_t column, int32_t row);

  std::vector<Mark> marks;
  Bounds extent;
  mutable Index index;
};

}  // namespace game
