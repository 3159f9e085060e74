#include "world/view/light_sprite.h"

#include "engine/reflect/describe.h"
#include "engine/render/sprite_renderer.h"

namespace game {
namespace {

const Symbol kGlowIntensity("_GlowIntensity");

}  // namespace

COMPONENT(LightSprite) {
  type.Authored(FIELDS(SpriteRenderer));
  // They stand for the renderer's colour and value and the object's scale, which templates and copies carry.
  type.Runtime(PROPERTIES(Color, Brightness, Radius));
}

void LightSprite::OnCreate() {
  radius = object->LocalScale().x;
  const Ref<engine::SpriteRenderer> renderer = Renderer();
  if (!renderer) return;
  block = renderer->values;
  color = renderer->color;
  if (const Vec4* glow = block.FindVector(kGlowIntensity)) brightness = glow->x;
}

Ref<engine::SpriteRenderer> LightSprite::Renderer() {
  if (!SpriteRenderer) SpriteRenderer = object->GetComponent<engine::SpriteRenderer>();
  return SpriteRenderer;
}

void LightSprite::SetColor(engine::Color tint) {
  color = tint;
  if (const Ref<engine::SpriteRenderer> renderer = Renderer()) renderer->color = tint;
}

void LightSprite::SetBrightness(float value) {
  brightness = value;
  block.SetFloat(kGlowIntensity, value);
  if (const Ref<engine::SpriteRenderer> renderer = Renderer()) renderer->values = block;
}

void LightSprite::SetRadius(float value) {
  radius = value;
  object->SetLocalScale(Vec2(value));
}

}  // namespace game
