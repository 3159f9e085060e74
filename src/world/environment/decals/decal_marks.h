#pragma once

#include <span>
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
  void ClipToSurface(DrawList& list) const;

  std::vector<Mark> marks;
  Bounds extent;
};

}  // namespace game
