#pragma once

#include "engine/math/affine.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite.h"

namespace engine {

enum class SpriteDrawMode {
  /// At the sprite's own size.
  Simple,
  /// At `size`: the border keeps its width and the rest stretches.
  Sliced,
  /// At `size`: the border keeps its width and the rest repeats.
  Tiled,
};

class SpriteRenderer : public Renderer {
 public:
  Asset<Sprite> sprite;
  Color color = colors::kWhite;
  /// Mirror the picture about its pivot, and nothing else.
  bool flipX = false;
  bool flipY = false;
  /// Reads the right way round on a mirrored object too, as lettering painted on an item should. It is
  /// mirrored back about its pivot, so give such a picture its own object where the lettering goes.
  /// Such a picture is `Lettering` on the sprite above it.
  bool unmirrored = false;
  SpriteDrawMode drawMode = SpriteDrawMode::Simple;
  /// In the object's units, when sliced or tiled.
  Vec2 size{1, 1};

  /// In the object's space; a point when there is no sprite.
  Bounds LocalBounds() const;
  Bounds WorldBounds() const override;
  const Material* DrawnMaterial() const override;
  void Draw(DrawList& list, const View& view) override;

 private:
  Bounds Area() const;
  Vec2 Flip() const { return {flipX ? -1 : 1, flipY ? -1 : 1}; }
  /// `Flip`, and the mirroring that `unmirrored` takes back out of the object's own.
  Vec2 DrawnFlip() const;
};

/// How lettering painted on an item is drawn, such as an `unmirrored` sprite or text on an object below the
/// item's. It lies on the sprite renderer of the nearest object above its own: it is drawn only while that
/// one is, and with that one's material and values where the material `coversLettering`, so that it glows,
/// chars and breaks with its item.
struct Lettering {
  /// What it is painted on; none where no object above has a sprite renderer.
  const SpriteRenderer* surface = nullptr;
  /// What to draw it with: its own, or its surface's.
  const Material* material = nullptr;
  const ShaderValues* values = nullptr;
  /// With the surface's look. LocalPosition() in its shader then runs in the surface's units, so that a
  /// pattern goes on across the lettering.
  bool covered = false;

  /// `renderer`'s own look, on nothing.
  static Lettering Own(const Renderer& renderer);
  /// `renderer` as lettering on what lies above its object.
  static Lettering On(const Renderer& renderer);

  bool Shown() const;
  /// From the world to the surface's units, where it is `covered`.
  Affine SurfaceFromWorld() const;
};

/// Lets masked renderers show where its sprite is opaque. Inside a sorting group it serves that group;
/// outside any, it serves the renderers of its own sorting layer.
class SpriteMask : public Sortable {
 public:
  Asset<Sprite> sprite;
  /// The alpha at which half comes through.
  float alphaCutoff = 0.5f;

  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace engine
