/*
 * Passes a light's colour and brightness to its sprite renderer, and its radius to the object's
 * scale. Values set before there is a renderer are kept here with a pending flag, and OnCreate
 * applies them.
 */
#include "world/view/light_sprite.h"

#include "engine/reflect/describe.h"
#include "engine/render/sprite_renderer.h"

namespace game {
namespace {

const Symbol kGlowIntensity("_GlowIntensity");

}  // namespace

COMPONENT(LightSprite) {
  type.Authored(FIELDS(SpriteRenderer));
  type.Saved(PROPERTIES(Color, Brightness, Radius));
}

void LightSprite::OnCreate() {
  const Ref<engine::SpriteRenderer> renderer = Renderer();
  if (!renderer) return;
  SpriteRenderer = renderer;
  // Only a colour set from code is applied. Without the flag, the default white would overwrite
  // the colour that a template gave the renderer.
  if (std::exchange(colorPending, false)) renderer->color = color;
  if (std::exchange(brightnessPending, false)) SetBrightness(brightness);
}

Ref<engine::SpriteRenderer> LightSprite::Renderer() const {
  // The lookup lets the setters and getters work before OnCreate has filled the field.
  return SpriteRenderer ? SpriteRenderer : object->GetComponent<engine::SpriteRenderer>();
}

engine::Color LightSprite::Color() const {
  const Ref<engine::SpriteRenderer> renderer = Renderer();
  return renderer ? renderer->color : color;
}

void LightSprite::SetColor(engine::Color tint) {
  color = tint;
  const Ref<engine::SpriteRenderer> renderer = Renderer();
  colorPending = !renderer;
  if (renderer) renderer->color = tint;
}

float LightSprite::Brightness() const {
  const Ref<engine::SpriteRenderer> renderer = Renderer();
  // A renderer without a value of its own makes the getter fall back to the brightness last set
  // here, or 1.
  const Vec4* value = renderer ? renderer->values.FindVector(kGlowIntensity) : nullptr;
  return value ? value->x : brightness;
}

void LightSprite::SetBrightness(float value) {
  brightness = value;
  const Ref<engine::SpriteRenderer> renderer = Renderer();
  brightnessPending = !renderer;
  if (renderer) renderer->values.SetFloat(kGlowIntensity, value);
}

float LightSprite::Radius() const { return object->LocalScale().x; }

void LightSprite::SetRadius(float value) { object->SetLocalScale(Vec2(value)); }

}  // namespace game
