/*
 * Feeds the light texture to two screen effects. LightsEffect makes its own material and has its
 * shader values refreshed before each draw, while LightTextureRenderer uses the scene's material
 * as it stands and gets its texture from the light camera.
 */
#include "world/view/lights_effect.h"

#include "engine/reflect/describe.h"
#include "engine/render/material.h"
#include "engine/render/texture.h"

namespace game {
namespace {

const Symbol kLightsRenderTexture("_LightsRenderTexture");
const Symbol kIntensity("_Intensity");
const Symbol kMinimumBrightness("_MinimumBrightness");
const Symbol kMaximumBrightness("_MaximumBrightness");

}  // namespace

COMPONENT(LightsEffect) { type.Authored(FIELDS(LightTexture, Intensity, MinBrightness, MaxBrightness)); }

void LightsEffect::OnCreate() {
  // A material that is already set is kept.
  if (material) return;
  material = MakeAsset<Material>();
  material->shader = Load<Shader>("Unlit/LightsTextureShader");
}

void LightsEffectRenderer::Render(LightsEffect& settings) const {
  // Set before the early return, so the effect goes off when the texture is taken away and comes
  // back when one arrives.
  settings.weight = settings.LightTexture ? 1 : 0;
  if (!settings.LightTexture) return;
  ShaderValues& values = settings.values;
  values.SetFloat(kIntensity, settings.Intensity);
  values.SetFloat(kMinimumBrightness, settings.MinBrightness);
  values.SetFloat(kMaximumBrightness, settings.MaxBrightness);
  values.SetTexture(kLightsRenderTexture, settings.LightTexture);
}

COMPONENT(LightTextureRenderer) { type.Authored(FIELDS(MultiplyShader)); }

void LightTextureRenderer::OnCreate() {
  material = MultiplyShader;
  stage = EffectStage::BeforeTonemapping;
}

}  // namespace game
