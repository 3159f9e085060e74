#pragma once

#include "core/prelude.h"

namespace engine {
class Texture;
}

namespace game {

/// Gives the person on its object other textures and wound colours on the first frame.
class TextureSwapTest : public Component {
 public:
  Asset<Texture> skin;
  Asset<Texture> flesh;
  Asset<Texture> bone;
  float scale = 1;
  Color bruiseColor;
  Color bruiseColor2;
  Color bruiseColor3;
  Color bloodColor;
  Color rottenColor;

  void OnFirstFrame() override;
};

}  // namespace game
