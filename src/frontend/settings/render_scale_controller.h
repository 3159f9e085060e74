#pragma once

#include "core/prelude.h"

namespace engine {
class RenderTexture;
}

namespace game {

/// Pins the main camera's rendering scale at a tenth. No scene of the game has one.
class RenderScaleController : public Component {
 public:
  Asset<RenderTexture> target;

  void OnFrame() override;
  /// Makes `target` anew, at that share of the screen's size.
  void SetRenderScale(float scale);
};

}  // namespace game
