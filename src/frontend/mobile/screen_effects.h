#pragma once

#include "core/prelude.h"
#include "engine/math/color.h"
#include "engine/render/post_processing.h"
#include "engine/render/shader.h"
#include "engine/render/texture.h"

namespace game {

/// Passes everything its camera draws through a tint: the shader's "_ScreenTint" gets `color`.
class PostEffectsController final : public Component {
 public:
  Asset<Shader> postShader;
  Color color = Color{1, 1, 1, 1};

  void OnBeforeDraw() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  Ref<ScreenEffect> effect;  // made on first use
};

/// Drains the colour of the picture toward its luminance. Keep it out of a scene's active setup:
/// at its default blend it would half-drain everything.
class Grayscale final : public Component {
 public:
  /// Grayscale effect intensity. From 0 to 1.
  float blend = 0.5f;
  /// The red, green and blue weights of luminance.
  Color color = Color{0.2126729f, 0.7151522f, 0.072175f, 1};
  /// Not read by the renderer.
  Asset<Texture> LightTexture;

  void OnBeforeDraw() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  Ref<ScreenEffect> effect;
};

/// Draws Grayscale after the rest of the post-processing, through the shader "Shader Graphs/test1".
struct GrayscaleRenderer {
  static constexpr int kOrder = 1000;  // after every other effect of its stage

  /// Made once per owner.
  static Ref<ScreenEffect> Make(GameObject& owner);
  static void Render(const Grayscale& settings, ScreenEffect& effect);
};

}  // namespace game
