#pragma once

#include "core/prelude.h"

namespace engine {
class Camera;
class PostProcessing;
class RenderTexture;
}  // namespace engine

namespace game {

/// The light camera: draws the light sprites, on their own layer, into a high-range texture at half the
/// main camera's resolution, and hands that texture to the passes that combine it with the scene. It shows
/// the same rectangle of the world as the main camera.
class LightRenderCameraBehaviour : public Component {
 public:
  /// The light camera; the camera on this object when not set.
  Ref<Camera> MyCamera;
  Ref<Camera> MainCamera;
  /// The post-processing whose object has the LightsEffect.
  Ref<PostProcessing> PostProcessVolume;
  /// The main camera's pixel size when the texture was last made.
  Vec2i lastResolution;

  void OnCreate() override;
  void OnFirstFrame() override { ResetRT(); }
  void OnBeforeDraw() override;

  /// Makes a new texture and hands it to the light camera and to both combining passes. The one it replaces
  /// is released.
  void ResetRT();
  /// None when the graphics card cannot draw in high range.
  Asset<RenderTexture> CreateNewRendertexture();
};

}  // namespace game
