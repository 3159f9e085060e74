/*
 * Covers light sprites and the picture they make together: lights are drawn by a camera of their
 * own into a texture at half the screen's size, which the main camera's effects lay over the
 * scene. Some tests check values on the components, others take a shot and compare the grey at
 * points of the world. The texture is replaced on resize, after the pause menu and when lighting
 * comes back, so it has to be fetched again rather than kept. Preferences changed in a test take
 * effect through an explicit sync.
 */
#include <memory>
#include <string>
#include <vector>

#include "bodies/liquids/glow_in_the_dark.h"
#include "core/global.h"
#include "core/physical/physical_behaviour.h"
#include "engine/platform/window.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/render/sprite_renderer.h"
#include "frontend/settings/preferences.h"
#include "frontend/settings/video_settings_init.h"
#include "mods/mod_api.h"
#include "support/engine_test.h"
#include "world/view/light_render_camera.h"
#include "world/view/light_sprite.h"
#include "world/view/lights_effect.h"

namespace game {
namespace {

const Symbol kGlowIntensity("_GlowIntensity");
const Symbol kLightsRenderTexture("_LightsRenderTexture");

using LightSpriteTest = EngineTest;

TEST_F(LightSpriteTest, AModLightTakesItsColourRadiusAndBrightnessAlone) {
  const Ref<GameObject> parent = CreateObject("Holder");
  parent->SetPosition({4, 2});
  const Ref<LightSprite> light = ModAPI::CreateLight(parent, Color{0.2f, 0.8f, 0.4f}, 3, 2);
  const Ref<LightSprite> other = ModAPI::CreateLight(parent, colors::kWhite, 1, 1);

  EXPECT_EQ(light->object->Parent(), parent);
  EXPECT_EQ(light->object->Position(), Vec2(4, 2));
  EXPECT_EQ(light->object->GetLayer(), Layer::Lights);
  // The radius of 3 is stored as the scale of the light's object.
  EXPECT_EQ(light->object->LocalScale(), Vec2(3, 3));
  const Ref<SpriteRenderer> renderer = light->SpriteRenderer;
  EXPECT_EQ(renderer->color, (Color{0.2f, 0.8f, 0.4f}));
  EXPECT_EQ(renderer->values.GetFloat(kGlowIntensity), 2);
  EXPECT_EQ(other->SpriteRenderer->values.GetFloat(kGlowIntensity), 1);
  // The two lights share one material, so brightness sits in the renderer's own values; written to
  // the material, the second light's 1 would replace the first one's 2.
  EXPECT_EQ(renderer->material, other->SpriteRenderer->material);
  EXPECT_FALSE(renderer->material->values.FindVector(kGlowIntensity));
}

TEST_F(LightSpriteTest, ATemplateLightStartsFromItsRendererAndScale) {
  const Ref<GameObject> lantern = Instantiate(Load<Prefab>("Items/Lantern"));
  const Ref<LightSprite> light = lantern->GetComponentInChildren<LightSprite>();
  ASSERT_TRUE(light);
  // Nothing was set on this light from code, so its radius and brightness must have been read from
  // the scale and renderer that the prefab brought.
  EXPECT_EQ(light->Radius(), light->object->LocalScale().x);
  EXPECT_EQ(light->Brightness(), light->SpriteRenderer->values.GetFloat(kGlowIntensity));
  EXPECT_GT(light->Brightness(), 1);
}

class LightRenderingTest : public SandboxTest {
 protected:
  LightRenderingTest() {
    lights = FindComponent<LightRenderCameraBehaviour>();
    Frames(2);
  }

  // Asks the camera anew at each call, since the texture may have been replaced in the meantime.
  RenderTexture* Texture() const { return lights->MyCamera->targetTexture.Get(); }

  /// Leaves only the lights that the test brings.
  void PutOutTheMap(Ref<GameObject> except = nullptr) {
    for (const Ref<Renderer> renderer : FindComponents<Renderer>()) {
      // Spares the given object and whatever hangs below it; with no object given, every renderer
      // on the light layer goes dark.
      if (renderer->object->GetLayer() == Layer::Lights && !(except && renderer->object->IsWithin(except)))
        renderer->enabled = false;
    }
  }

  /// The average grey of a small square round a point of the world.
  float Brightness(const Pixmap& picture, Vec2 world) const {
    // Goes from world to screen with the current view, so a light that lags behind the camera is
    // missed. The square spans 3 pixels either side of the centre, 7 × 7 = 49 in all.
    const Vec2 centre = ToScreen(world);
    float sum = 0;
    for (int dy = -3; dy <= 3; ++dy) {
      for (int dx = -3; dx <= 3; ++dx) {
        const Color32 pixel = picture.At(RoundToInt(centre.x) + dx, RoundToInt(centre.y) + dy);
        sum += (pixel.r + pixel.g + pixel.b) / 3.0f;
      }
    }
    return sum / 49;
  }

  void SyncVideo() { Global::main->VideoSettingsInitBehaviour->Sync(); }

  Ref<LightRenderCameraBehaviour> lights;
};

TEST_F(LightRenderingTest, TheTextureIsHalfTheScreenAndIsMadeAnewWhenTheScreenChanges) {
  std::vector<std::string> infos;
  // Collects only the messages about a new texture, so their number tells how often one was made.
  const LogListener listener([&](LogLevel level, std::string_view text) {
    if (level == LogLevel::Info && text.starts_with("New light overlay texture")) infos.emplace_back(text);
  });
  struct Case {
    int width, height, halfWidth, halfHeight;
  };
  // The odd height of 1081 shows that halves are rounded down: 540.
  for (const Case& size : {Case{2400, 1080, 1200, 540}, Case{1280, 1081, 640, 540}}) {
    // A weak pointer watches the old texture without keeping it alive; a strong one would stop it
    // from ever expiring.
    const std::weak_ptr<Resource> before = lights->MyCamera->targetTexture.Shared();
    window::SetResolution(size.width, size.height);
    Frames();
    EXPECT_EQ(Texture()->Resolution(), Vec2i(size.halfWidth, size.halfHeight));
    EXPECT_EQ(Texture()->Format(), TextureFormat::RGBAFloat);
    EXPECT_EQ(UserPreferenceManager::Current().Resolution, (ScreenSize{size.width, size.height}));
    EXPECT_TRUE(before.expired()) << "the texture it replaced is released";
    ASSERT_FALSE(infos.empty());
    EXPECT_EQ(infos.back(),
              fmt::format("New light overlay texture created: True, {}x{}", size.halfWidth, size.halfHeight));
  }
  const size_t made = infos.size();
  Frames(3);
  EXPECT_EQ(infos.size(), made) << "an unchanged screen keeps its texture";
}

TEST_F(LightRenderingTest, OpeningThePauseMenuHandsEveryoneANewTextureAndReleasesTheOld) {
  const std::weak_ptr<Resource> before = lights->MyCamera->targetTexture.Shared();
  Global::main->OpenPauseMenu();
  Frames();
  Global::main->ClosePauseMenu();
  Frames();

  EXPECT_TRUE(before.expired());
  const Ref<GameObject> main = lights->MainCamera->object;
  // Both users of the texture on the main camera have to switch, or one would go on showing a
  // picture that is no longer drawn.
  EXPECT_EQ(main->GetComponent<LightsEffect>()->LightTexture.Get(), Texture());
  EXPECT_EQ(
      main->GetComponent<LightTextureRenderer>()->MultiplyShader->values.FindTexture(kLightsRenderTexture),
      Texture());
}

TEST_F(LightRenderingTest, APoolOfLightStaysWithItsLampUnderPanZoomAndResize) {
  const Ref<GameObject> lantern = SpawnItem("Lantern", {0, 0.4f});
  PutOutTheMap(lantern);
  // Both points are at the same height and 6 units apart, with the lantern straight below the
  // first, so the difference in grey comes from its light.
  const Vec2 lit{0, 1.6f}, unlit{6, 1.6f};
  const auto expectPool = [&](std::string_view after) {
    Frames(2);
    const Pixmap picture = Shot();
    // Compares the two points within one picture, so the check does not hang on an absolute
    // brightness.
    EXPECT_GT(Brightness(picture, lit), 2.5f * Brightness(picture, unlit)) << after;
  };

  LookAt({3, 2}, 6);
  expectPool("at first");
  LookAt({4, 1}, 6);
  expectPool("after a pan");
  LookAt({3, 2}, 9);
  expectPool("after a zoom");
  window::SetResolution(1600, 700);
  expectPool("after a resize");
}

TEST_F(LightRenderingTest, WithLightingOffNothingIsDarkened) {
  PutOutTheMap();
  LookAt({0, 3}, 5);
  const Vec2 wall{-2, 3};
  const float dark = Brightness(Shot(), wall);

  UserPreferenceManager::Current().Lighting = false;
  SyncVideo();
  EXPECT_FALSE(lights->MyCamera->enabled);
  EXPECT_FALSE(lights->MainCamera->object->GetComponent<LightsEffect>()->enabled);
  const float bright = Brightness(Shot(), wall);
  // Unlit places are dimmed to between a twelfth and a sixth of their full brightness, not to
  // black.
  EXPECT_GT(bright, 6 * dark);
  EXPECT_LT(bright, 12 * dark) << "what no light reaches stays in sight";

  // The camera still holds a texture while lighting is off; switching it on again makes a new one
  // and lets this one go.
  const std::weak_ptr<Resource> before = lights->MyCamera->targetTexture.Shared();
  UserPreferenceManager::Current().Lighting = true;
  SyncVideo();
  EXPECT_TRUE(lights->MyCamera->enabled);
  EXPECT_TRUE(before.expired());
  // Back to the first darkness, within 2 steps of grey out of 255.
  EXPECT_NEAR(Brightness(Shot(), wall), dark, 2);
}

TEST_F(LightRenderingTest, AGlowingLiquidLightsItsContainerUntilItIsGone) {
  const Ref<GameObject> crate = SpawnItem("Crate", {0, 1});
  const Ref<GlowInTheDarkBehaviour> glow = crate->AddComponent<GlowInTheDarkBehaviour>();
  Frames();
  const Ref<LightSprite> light = crate->GetComponentInChildren<LightSprite>();
  ASSERT_TRUE(light);
  EXPECT_EQ(light->object->GetLayer(), Layer::Lights);
  EXPECT_GT(light->Color().g, light->Color().r);
  // The radius grows with the square root of the area, and so with the body's width: area 1 gives
  // 3, area 4 gives 6.
  EXPECT_NEAR(light->Radius(), 3 * std::sqrt(crate->GetComponent<PhysicalBehaviour>()->ObjectArea), 1e-4f);

  Destroy(glow);
  Frames(2);
  // The reference turns false once its object is destroyed, so removing the glow has taken its
  // light along while the crate stays.
  EXPECT_FALSE(light);
}

}  // namespace
}  // namespace game
