#pragma once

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
  /// Such lettering lies on the sprite of the nearest renderer above it: it is drawn only while that one is,
  /// and with that one's material and values where the material `coversLettering`, so that it glows, chars
  /// and breaks with its item.
  bool unmirrored = false;
  SpriteDrawMode drawMode = SpriteDrawMode::Simple;
  /// In the object's units, when sliced or tiled.
  Vec2 size{1, 1};

  /// In the object's space; a point when there is no sprite.
  Bounds LocalBounds() const;
  Bounds WorldBounds() const override;
  void Draw(DrawList& list, const View& view) override;

 private:
  Bounds Area() const;
  Vec2 Flip() const { return {flipX ? -1 : 1, flipY ? -1 : 1}; }
  /// `Flip`, and the mirroring that `unmirrored` takes back out of the object's own.
  Vec2 DrawnFlip() const;
  /// What unmirrored lettering is painted on: the sprite renderer of the nearest object above that has one.
  const SpriteRenderer* Surface() const;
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
