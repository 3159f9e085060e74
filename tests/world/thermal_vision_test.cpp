/*
 * Checks the false-colour overlay that shows temperatures, the readout at the pointer and the
 * switch that governs both. Tests put temperatures into bodies or air, let frames pass, and then
 * read the overlay's grid of 64 by 64 texels, the readout's text or the rendered picture. The
 * overlay refreshes only about 25 times a second, so a texel read too early still holds the
 * previous temperature.
 */
#include "world/view/thermal_vision.h"
#include "core/physical/body_test.h"
#include "core/utils/temperature.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/pixmap.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/text/world_text.h"
#include "frontend/indicators/indicators.h"
#include "world/environment/ambient_temperature_grid.h"

namespace game {
namespace {

using Vision = ThermalVisionBehaviour;

class ThermalVision : public BodyTest {
 protected:
  ThermalVision() { LookAt({0, 5}, 5); }
  // Preferences outlast a test, so the two that tests here change are put back even when an
  // assertion ended the test early.
  ~ThermalVision() override {
    UserPreferenceManager::Current().AmbientTemperatureTransfer = false;
    UserPreferenceManager::Current().TemperatureUnit = TemperatureUnit::Celsius;
  }

  static Vision& vision() { return *Vision::Instance; }
  /// The texel nearest to a point of the world.
  static std::pair<int, int> TexelAt(Vec2 world) {
    const Vec2 local = vision().SpriteRenderer->object->InverseTransformPoint(world);
    // The sprite spans -0.5 to 0.5 in its own space, which maps to texels 0 to 63. The point must
    // lie on the overlay, as nothing here limits the index. Its far corner is texel 63 * 64 + 63 =
    // 4095, with heat in byte 8190 and opacity in 8191.
    const int column = RoundToInt((local.x + 0.5f) * 63);
    const int row = RoundToInt((local.y + 0.5f) * 63);
    const int texel = row * 64 + column;
    return {vision().Data()[texel * 2], vision().Data()[texel * 2 + 1]};
  }
  static std::string Readout() {
    // The readout is inactive while the vision is off, and a plain search could miss it.
    return FindComponent<ThermalVisionTempDisplayBehaviour>(Search::IncludeInactive)->Text->GetText();
  }
  void SwitchOn() {
    // The key is held for one frame and released, so it counts as one press. The four frames that
    // follow are enough for the overlay to refresh.
    SetAction("toggleThermalVision", true);
    Frames();
    SetAction("toggleThermalVision", false);
    Frames(4);
  }
};

TEST_F(ThermalVision, MapsTemperaturesToHeatAndOpacity) {
  // Heat runs evenly from -273 at 0 to 1000 at 255 and stays at the ends beyond them. 363.5 is the
  // midpoint, so 127.5 rounds up to 128.
  const std::pair<float, int> heats[] = {{-273, 0}, {-400, 0}, {1000, 255}, {5000, 255}, {363.5f, 128}};
  for (const auto& [celsius, heat] : heats) EXPECT_EQ(vision().CelsiusToData(celsius), heat) << celsius;
  // Opacity grows with the distance from 18 degrees, in either direction, and is full at 5: a
  // distance of 2.5 gives 127. The limit applies before the multiplier, so at 28 degrees a
  // multiplier of 0.5 still yields 127, not 255.
  const std::tuple<float, float, int> alphas[] = {{18, 1, 0},    {20.5f, 1, 127}, {15.5f, 1, 127},
                                                  {500, 1, 255}, {28, 0.5f, 127}, {-100, 0.5f, 127}};
  for (const auto& [celsius, multiplier, alpha] : alphas)
    EXPECT_EQ(Vision::GetAlphaFor(celsius, multiplier), alpha) << celsius;
}

TEST_F(ThermalVision, TheKeyAndTheButtonSwitchItAndWhatExistsOnlyInIt) {
  const Ref<GameObject> indicator = FindComponent<StatusController>()->ThermalVisionView;
  const Ref<GameObject> readout = vision().object->Find("Readout");
  Frames();
  EXPECT_FALSE(vision().ThermalVisionEnabled || indicator->IsActive() || readout->IsActive());
  EXPECT_FALSE(vision().SpriteRenderer->enabled);

  SwitchOn();
  EXPECT_TRUE(vision().ThermalVisionEnabled && indicator->IsActive() && readout->IsActive());
  EXPECT_TRUE(vision().SpriteRenderer->enabled);

  TapAt(WidgetCentre("Thermal view"));
  Frames();
  EXPECT_FALSE(vision().ThermalVisionEnabled || indicator->IsActive() || readout->IsActive());
}

TEST_F(ThermalVision, ShowsWhatDiffersFromTheAmbientTemperature) {
  const Body warm = Float("Beam", {-2, 5});
  const Body ambient = Float("Beam", {2, 5});
  Frames();
  warm->Temperature = 200;
  ambient->Temperature = 18;
  SwitchOn();

  EXPECT_EQ(TexelAt(warm->object->Position()), std::pair(int{vision().CelsiusToData(200)}, 255));
  // A body as warm as the air is left clear, even though it lies under this texel.
  EXPECT_EQ(TexelAt(ambient->object->Position()).second, 0);
  // Empty air, with the air left out of the simulation: ambient, and clear.
  EXPECT_EQ(TexelAt({0, 8}), std::pair(int{vision().CelsiusToData(18)}, 0));

  // Warm air shows, at most half opaque.
  UserPreferenceManager::Current().AmbientTemperatureTransfer = true;
  AmbientTemperatureGridBehaviour::Instance->GetOrCreate({0, 8})->ForceSet(400);
  Frames(3);
  const auto [heat, alpha] = TexelAt({0, 8});
  EXPECT_GT(heat, vision().CelsiusToData(18));
  EXPECT_GT(alpha, 0);
  EXPECT_LE(alpha, 127);
}

TEST_F(ThermalVision, RefreshesAFewTimesASecondAlsoWhilePaused) {
  const Body beam = Float("Beam", {0, 5});
  SwitchOn();
  Global::main->SetPaused(true);
  const auto heat = [&] { return TexelAt(beam->object->Position()).first; };
  beam->Temperature = 300;
  // Ends on the very frame that refreshed the overlay, which gives the frame count below a known
  // start.
  ASSERT_TRUE(RunUntil([&] { return heat() == vision().CelsiusToData(300); }, 0.1f));

  // At 25 a second: on the first frame after more than 0.04 s, which is the third.
  beam->Temperature = 500;
  Frames(2);
  EXPECT_EQ(heat(), vision().CelsiusToData(300));
  Frames();
  EXPECT_EQ(heat(), vision().CelsiusToData(500));
}

TEST_F(ThermalVision, TheReadoutTellsTheTemperatureUnderThePointer) {
  SwitchOn();
  MoveMouse(ToScreen({0, 8}));
  Frames(2);
  EXPECT_EQ(Readout(), "18 °C");
  EXPECT_LT(Distance(vision().object->Find("Readout")->Position(), Vec2(0, 8)), 0.01f);

  const Body beam = Float("Beam", {0, 8});
  Frames();
  beam->Temperature = 150000;
  Frames();
  // The number stops at 99999, and the plus tells that the true value is higher.
  EXPECT_EQ(Readout(), "99999 °C +");
  beam->Temperature = Utils::kAbsoluteZero;
  Frames();
  // Absolute zero is -273.15, shown with one decimal as -273.1.
  EXPECT_EQ(Readout(), "-273.1 °C");

  UserPreferenceManager::Current().TemperatureUnit = TemperatureUnit::Fahrenheit;
  beam->Temperature = 18;
  Frames();
  // 18 * 1.8 + 32 = 64.4.
  EXPECT_EQ(Readout(), "64.4 °F");
}

// The overlay looks for lava first, the readout for a body first.
TEST_F(ThermalVision, LavaHidesABodyInItButNotFromThePointer) {
  Instantiate(Load<Prefab>("Tests/Heat/Lava"), Vec2(3, 5));
  const Body beam = Float("Beam", {3, 5});
  // A kinematic body is not moved by gravity or contact, so the beam stays where the pointer and
  // the texel look for it.
  beam->rigidbody->SetType(BodyType::Kinematic);
  Frames();
  beam->Temperature = 50;
  SwitchOn();
  MoveMouse(ToScreen({3, 5}));
  Frames(3);

  EXPECT_EQ(TexelAt({3, 5}), std::pair(int{vision().CelsiusToData(900)}, 255));
  EXPECT_EQ(Readout(), "50 °C");
  // Here the pointer is still over the lava but no longer over the beam, so the readout falls back
  // to the lava's 900 degrees.
  MoveMouse(ToScreen({4.7f, 5.8f}));
  Frames(3);
  EXPECT_EQ(Readout(), "900 °C");
}

// The map's light darkens the scene beneath the false colours, never the colours themselves.
TEST_F(ThermalVision, ShowsAsBrightlyInTheDark) {
  for (const Ref<Renderer> renderer : FindComponents<Renderer>())
    if (renderer->object->GetLayer() == Layer::Lights) renderer->enabled = false;
  const Body beam = Float("Beam", {0, 5});
  Frames();
  beam->Temperature = 700;
  const auto grey = [&] {
    const Vec2 centre = ToScreen(beam->object->Position());
    const Color32 pixel = Shot().At(RoundToInt(centre.x), RoundToInt(centre.y));
    return (pixel.r + pixel.g + pixel.b) / 3.f;
  };
  // Taken before switching on, as a measure of how dark the scene is. The last check compares with
  // it, so a scene that was bright anyway could not pass.
  const float unseen = grey();
  SwitchOn();
  EXPECT_GT(grey(), 150);
  EXPECT_GT(grey(), 4 * unseen);
}

}  // namespace
}  // namespace game
