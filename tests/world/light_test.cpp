#include "engine/render/material.h"
#include "engine/render/sprite_renderer.h"
#include "mods/mod_api.h"
#include "support/engine_test.h"
#include "world/view/light_sprite.h"

namespace game {
namespace {

const Symbol kGlowIntensity("_GlowIntensity");

using LightSpriteTest = EngineTest;

TEST_F(LightSpriteTest, AModLightTakesItsColourRadiusAndBrightnessAlone) {
  const Ref<GameObject> parent = CreateObject("Holder");
  parent->SetPosition({4, 2});
  const Ref<LightSprite> light = ModAPI::CreateLight(parent, Color(0.2f, 0.8f, 0.4f), 3, 2);
  const Ref<LightSprite> other = ModAPI::CreateLight(parent, colors::kWhite, 1, 1);

  EXPECT_EQ(light->object->Parent(), parent);
  EXPECT_EQ(light->object->Position(), Vec2(4, 2));
  EXPECT_EQ(light->object->GetLayer(), Layer::Lights);
  EXPECT_EQ(light->object->LocalScale(), Vec2(3, 3));
  const Ref<SpriteRenderer> renderer = light->SpriteRenderer;
  EXPECT_EQ(renderer->color, Color(0.2f, 0.8f, 0.4f));
  EXPECT_EQ(renderer->values.GetFloat(kGlowIntensity), 2);
  EXPECT_EQ(other->SpriteRenderer->values.GetFloat(kGlowIntensity), 1);
  EXPECT_EQ(renderer->material, other->SpriteRenderer->material);
  EXPECT_FALSE(renderer->material->values.FindVector(kGlowIntensity));
}

}  // namespace
}  // namespace game
