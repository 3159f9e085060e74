#pragma once

// The lights of two decorations: a carved lantern and a hologram's text.

#include <vector>

#include "core/prelude.h"

namespace engine {
class Sprite;
class SpriteRenderer;
class WorldText;
}  // namespace engine

namespace game {

/// Its light shows only with the faces that are carved to let it out.
class JackOLaternBehaviour : public Component {
 public:
  std::vector<Asset<Sprite>> GlowingSprites;
  Ref<SpriteRenderer> ObjectSprite;
  Ref<SpriteRenderer> LightSprite;

  void OnFirstFrame() override { Refresh(); }
  void Refresh();
};

/// Makes a hologram's text flicker in colour and waver up and down.
class HologramJitter : public Component {
 public:
  Ref<WorldText> TextMesh;
  Gradient Colors;
  /// The most it wavers, in units.
  float JitterIntensity = 0.01f;

  void OnCreate() override;
  void OnBeforeDraw() override;

 private:
  float offset = 0;
};

}  // namespace game
