#pragma once

#include "core/prelude.h"

namespace engine {
class Camera;
class RenderTexture;
class Renderer;
}  // namespace engine

namespace game {

/// Keeps a copy of what the main camera shows, for the mirror surfaces on its object and below to show. The
/// copy is made only while one of them is in view.
class BathroomMirrorController : public Component {
 public:
  Asset<RenderTexture> Target;

  void OnCreate() override;
  void OnFirstFrame() override;
  void OnDestroy() override;

 private:
  void AfterRender(const Camera& camera) const;

  Found<Renderer> surfaces;
};

}  // namespace game
