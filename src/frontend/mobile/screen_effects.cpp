/*
 * Each component drives a `ScreenEffect` that it adds to its own object at the first drawing.
 * Before every later drawing it switches the effect on and copies its current settings into it, so
 * changed values show without further calls. The effect is switched off and destroyed along with
 * its owner.
 */
#include "frontend/mobile/screen_effects.h"

#include <algorithm>

#include "engine/reflect/describe.h"
#include "engine/render/material.h"

namespace game {
namespace {

const Symbol kScreenTint("_ScreenTint");
const Symbol kBlend("_Blend");
const Symbol kColor("_Color");

Ref<ScreenEffect> AddEffect(GameObject& owner, Asset<Shader> shader, int order) {
  const Asset<Material> material = MakeAsset<Material>();
  material->shader = std::move(shader);
  const Ref<ScreenEffect> effect = owner.AddComponent<ScreenEffect>();
  effect->material = material;
  effect->stage = EffectStage::AfterTonemapping;
  effect->order = order;
  return effect;
}

}  // namespace

COMPONENT(PostEffectsController) { type.Authored(FIELDS(postShader, color)); }

COMPONENT(Grayscale) { type.Authored(FIELDS(blend, color, LightTexture)); }

void PostEffectsController::OnBeforeDraw() {
  if (!postShader) return;
  // The shader is read only when the effect is made; the colour is read at each drawing. Order 0
  // puts the tint before `Grayscale` at 1000, so the tinted picture is what gets drained.
  if (!effect) effect = AddEffect(*object, postShader, 0);
  effect->enabled = true;
  effect->values.SetColor(kScreenTint, color);
}

Ref<ScreenEffect> GrayscaleRenderer::Make(GameObject& owner) {
  return AddEffect(owner, Load<Shader>("Shader Graphs/test1"), kOrder);
}

void GrayscaleRenderer::Render(const Grayscale& settings, ScreenEffect& effect) {
  effect.values.SetFloat(kBlend, std::clamp(settings.blend, 0.f, 1.f));
  effect.values.SetColor(kColor, settings.color);
}

void Grayscale::OnBeforeDraw() {
  if (!effect) effect = GrayscaleRenderer::Make(*object);
  effect->enabled = true;
  GrayscaleRenderer::Render(*this, *effect);
}

// The effect stays with its owner's switch; it comes back on at the next drawing.
void PostEffectsController::OnDisable() {
  // There is no effect yet if nothing was drawn before the disabling.
  if (effect) effect->enabled = false;
}

void PostEffectsController::OnDestroy() {
  // The effect is a separate component and would otherwise stay on the object after this one is
  // removed.
  if (effect) Destroy(effect);
}

void Grayscale::OnDisable() {
  if (effect) effect->enabled = false;
}

void Grayscale::OnDestroy() {
  if (effect) Destroy(effect);
}

}  // namespace game
