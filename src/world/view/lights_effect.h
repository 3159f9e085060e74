#pragma once

#include "core/prelude.h"
#include "engine/render/post_processing.h"

namespace engine {
class RenderTexture;
}

namespace game {

class LightsEffect;

/// Hands a LightsEffect's settings to its shader before each frame is drawn.
class LightsEffectRenderer {
 public:
  /// With no light texture the effect shows nothing, and costs nothing.
  void Render(LightsEffect& settings) const;
};

/// On a camera's post-processing: combines the light camera's picture with the scene, after tonemapping, so
/// that what no light reaches goes dark and what a strong light floods goes towards white. The whole
/// light is applied here, and once.
class LightsEffect : public ScreenEffect {
 public:
  /// The light camera's target, handed over by the light camera. Sampled at the screen's own place.
  Asset<RenderTexture> LightTexture;
  /// Multiplies the light.
  float Intensity = 1;
  /// The light is kept within these: the least is what unlit places keep of their colour.
  float MinBrightness = 0.05f;
  float MaxBrightness = 100;

  void OnCreate() override;
  void OnBeforeDraw() override { renderer.Render(*this); }

 private:
  LightsEffectRenderer renderer;
};

/// On the main camera: the second way of combining light, before tonemapping, through a material of the
/// scene's choosing that is given the light texture as "_LightsRenderTexture". A material without a shader
/// leaves the picture alone and costs nothing.
class LightTextureRenderer : public ScreenEffect {
 public:
  Asset<Material> MultiplyShader;

  void OnCreate() override;
};

}  // namespace game
