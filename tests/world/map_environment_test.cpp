/*
 * Runs the sandbox and checks a map's surroundings: its lamps, weather, lightning, wind, foliage,
 * background and the panel that edits them. Changes go in through the panel's rows, through a
 * settings copy handed to the map, or through a preference followed by its change event. The
 * effects are then read from the map's configuration, physics, materials and the list of sounds
 * started. Time matters throughout, because lamps switch in turn and overlays fade, so tests let
 * game time pass before they look. Loading a map replaces the current configuration, which
 * therefore has to be fetched again afterwards.
 */
#include <gmock/gmock.h>

#include <cmath>

#include "core/global.h"
#include "core/physical/physical_behaviour.h"
#include "engine/audio/audio.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/queries.h"
#include "engine/physics/rigidbody.h"
#include "engine/reflect/type_of.h"
#include "engine/render/material.h"
#include "engine/render/particles/wind_zone.h"
#include "engine/render/post_processing.h"
#include "engine/render/shapes/line_renderer.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/input_field.h"
#include "engine/ui/interface.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "frontend/localization/localization.h"
#include "frontend/settings/preferences.h"
#include "interaction/catalog/catalog_views.h"
#include "interaction/dialogs/notifications.h"
#include "interaction/tools/bar/tool_wheel.h"
#include "support/engine_test.h"
#include "world/environment/environment_settings_controller.h"
#include "world/environment/weather.h"
#include "world/maps/map.h"
#include "world/maps/map_background_preferences.h"
#include "world/maps/map_config.h"
#include "world/maps/map_light.h"
#include "world/maps/map_loader.h"
#include "world/maps/weather_lightning.h"
#include "world/maps/wind_controller.h"
#include "world/maps/world_grid_offset.h"
#include "world/view/camera_control.h"
#include "world/view/light_sprite.h"

namespace game {
namespace {

// The value a lamp's sprite holds for its glow: 0 while dark and 1 once it is on.
const Symbol kGlowIntensity("_GlowIntensity");

class MapEnvironmentTest : public SandboxTest {
 protected:
  // Looks up the current instance on each call, so it stays right after another map is loaded. A
  // reference kept from before a load would not. The instance must exist, as it is dereferenced
  // unchecked.
  static MapConfig& Environment() { return *MapConfig::Instance; }
  static const EnvironmentalSettings& Settings() { return Environment().Settings; }

  /// The map's lights by their place in the switching order.
  static std::vector<Ref<MapLightBehaviour>> LightsOfOrder(float order) {
    // The order is compared exactly, which works because the tests ask for whole numbers such as 0
    // and 1.
    std::vector<Ref<MapLightBehaviour>> found;
    for (const auto light : FindComponents<MapLightBehaviour>())
      if (light->Order == order) found.push_back(light);
    return found;
  }
  static int LitCount() {
    int lit = 0;
    for (const auto light : FindComponents<MapLightBehaviour>()) lit += light->Activated;
    return lit;
  }
  /// Game seconds until `light` is on (or off, with `on` false).
  float SecondsUntil(Ref<MapLightBehaviour> light, bool on) {
    // Waiting ends after 30 with a failed expectation, but the elapsed time is still returned. A
    // lamp already in the wanted state adds next to nothing, so waits for several lamps can be
    // added up.
    const float start = Time::Now();
    EXPECT_TRUE(RunUntil([&] { return light->Activated == on; }, 30));
    return Time::Now() - start;
  }

  void OpenPanel() {
    Click("Environment");
    Frames(2);
  }
  // Finds the field by the text it shows at the moment, so the caller must pass the present value:
  // "-9.81" reaches the gravity row until it is changed. The typed text replaces the old one, and
  // Enter commits it.
  void Enter(std::string_view shownValue, std::string_view typed) {
    Click(shownValue);
    Frames(2);
    TypeText(typed);
    TapKey(Key::Enter);
    Frames(2);
  }
  // Takes two clicks, because the first opens a question that "Clear" then answers.
  void ClearRoom() {
    Click("Clear scene");
    Frames(3);
    Click("Clear");
    Frames(3);
  }
  static std::string FieldText(std::string_view row) {
    return FindObject(row)->GetComponentInChildren<InputField>()->GetText();
  }
  // Taking the started sounds also empties the list, so the count covers the time since the last
  // take, and sounds with other prefixes are dropped along with it. Tests call the take by itself
  // to discard earlier sounds.
  static int SoundsStarting(std::string_view prefix) {
    int count = 0;
    for (const audio::StartedClip& started : audio::TakeStarted())
      count += started.clip->name.starts_with(prefix);
    return count;
  }
};

TEST_F(MapEnvironmentTest, AFreshHallLightsUpFromItsMiddleOutwards) {
  const auto first = LightsOfOrder(0);
  ASSERT_EQ(first.size(), 1u);
  EXPECT_EQ(LitCount(), 0) << "dark at first";
  EXPECT_EQ(first[0]->spriteRenderer->values.GetFloat(kGlowIntensity), 0);

  // From the scene's first frame: 0.7 s times the order plus 4, up to a tenth longer.
  const float firstOn = Time::SinceSceneLoad() + SecondsUntil(first[0], true);
  // Order 0 gives 0.7 * (0 + 4) = 2.8 s, and a tenth more makes 3.08 s. The 0.05 on either side
  // leaves room for the length of a frame.
  EXPECT_GE(firstOn, 2.8f - 0.05f);
  EXPECT_LE(firstOn, 3.08f + 0.05f);
  EXPECT_EQ(first[0]->spriteRenderer->values.GetFloat(kGlowIntensity), 1);
  EXPECT_TRUE(first[0]->OnGroup->IsActiveSelf());
  // Order 0 holds a single lamp, so exactly one switch sound may have started by now.
  EXPECT_EQ(SoundsStarting("HallLampSwitch"), 1);

  const auto next = LightsOfOrder(1);
  ASSERT_EQ(next.size(), 2u);
  // The next order 0.7 s later, each lamp with its own tenth: both are on by then.
  const float nextOn = firstOn + SecondsUntil(next[0], true) + SecondsUntil(next[1], true);
  // Order 1 gives 0.7 * (1 + 4) = 3.5 s, or 3.85 s with the full tenth.
  EXPECT_GE(nextOn, 3.5f - 0.05f);
  EXPECT_LE(nextOn, 3.85f + 0.05f);
}

TEST_F(MapEnvironmentTest, RainFadesInWithItsSoundAndOutAgain) {
  Environment().Reinitialise();
  Frames(1);
  // Inactive objects are searched too, so a sky left over from before would be counted even if it
  // were switched off.
  EXPECT_EQ(FindComponents<WeatherLightningBehaviour>(Search::IncludeInactive).size(), 1u)
      << "one sky, made anew";
  OpenPanel();
  Click("Rain");
  EXPECT_TRUE(Settings().Rain);
  // This points at the live state, so the readings below follow the fade without another lookup.
  const MapConfig::OverlayState* rain = Environment().FindOverlay(Environment().RainInstance);
  ASSERT_TRUE(rain);
  ASSERT_TRUE(rain->OptionalAudioSource);
  EXPECT_EQ(rain->OptionalAudioSource->clip, Environment().RainLoop);

  // Half a second in, the fade must be under way but not finished, with the loop's volume equal to
  // the visibility. The 1.5 s that follow make up the two seconds for 0.9.
  RunFor(0.5f);
  EXPECT_TRUE(rain->Overlay->IsActiveSelf());
  EXPECT_GT(rain->Visiblity, 0.3f);
  EXPECT_LT(rain->Visiblity, 0.6f);
  EXPECT_FLOAT_EQ(rain->OptionalAudioSource->volume, rain->Visiblity);
  RunFor(1.5f);
  EXPECT_NEAR(rain->Visiblity, 0.9f, 0.03f) << "after about two seconds";

  EXPECT_TRUE(IsRaining());
  // The rain setting is still on here, so this shows that the question also depends on the map
  // having a rain prefab. The overlay already made stays, and can still fade out below.
  Environment().RainPrefab = {};
  EXPECT_FALSE(IsRaining()) << "a map without rain has none to wet a blade";
  Click("Rain");
  // The overlay is switched off only when the fade is nearly done, so its visibility must be down
  // to 0.01 by then.
  RunUntil([&] { return !rain->Overlay->IsActiveSelf(); }, 10);
  EXPECT_LE(rain->Visiblity, 0.01f);
}

TEST_F(MapEnvironmentTest, NumbersAreClampedShownInThePlayersUnitAndNonsenseIsIgnored) {
  OpenPanel();
  const auto crate = SpawnItem("Crate", {0, 0.8f});
  RunFor(3);
  // The crate must be asleep first, or the test wouldn't show that a change of gravity wakes
  // resting bodies.
  ASSERT_FALSE(crate->GetComponent<Rigidbody>()->IsAwake()) << "resting";

  Enter("-9.81", "500");
  // 500 is over the limit and becomes 200. The field is rewritten with the value in force, and
  // physics gets it as a vertical vector, where positive means up.
  EXPECT_EQ(Settings().Gravity, 200);
  EXPECT_EQ(FieldText("Gravity"), "200");
  EXPECT_EQ(physics::Gravity(), Vec2(0, 200));
  RunFor(0.5f);
  EXPECT_GT(crate->Position().y, 5) << "resting things fly up";

  Enter("18", "-1000");
  EXPECT_EQ(Settings().Ambient_temperature, -100);
  EXPECT_EQ(PhysicalBehaviour::AmbientTemperature, -100);

  // A lone minus sign is no number: an error is logged, the setting keeps its 0, and the keyboard
  // is released all the same.
  Enter("0", "-");
  ExpectLoggedError("Environment value input cannot be parsed");
  EXPECT_EQ(Settings().Lightning_chance, 0);
  EXPECT_EQ(FieldText("Lightning chance"), "-") << "left as typed";
  EXPECT_FALSE(Global::ActiveUiBlock()) << "the shortcuts work again";

  UserPreferenceManager::Current().TemperatureUnit = TemperatureUnit::Fahrenheit;
  // The panel is restarted so that its rows are shown in the new unit.
  EnvironmentSettingsController::Main->Restart();
  OpenPanel();
  // The setting is still -100 °C, shown as -100 * 9 / 5 + 32 = -148 °F. Typing 212 goes the other
  // way, (212 - 32) * 5 / 9 = 100, so the stored value remains in Celsius.
  EXPECT_EQ(FieldText("Ambient temperature"), "-148");
  Enter("-148", "212");
  EXPECT_EQ(Settings().Ambient_temperature, 100);
  EXPECT_EQ(FieldText("Ambient temperature"), "212");
}

TEST_F(MapEnvironmentTest, ItsRowsFollowTheLanguage) {
  OpenPanel();
  UserPreferenceManager::Current().Language = static_cast<decltype(Preferences::Language)>(3);
  // Writing the preference alone tells nobody; the event carries the field that changed, so
  // listeners can tell whether it concerns them.
  UserPreferenceManager::OnSettingsChangedEvent()(*TypeOf<Preferences>().FindMember("Language"));
  Frames(2);
  const std::string label =
      FindObject("Gravity")->GetComponent<EnvironmentControlBehaviour>()->Label->GetText();
  // Checked apart from the translation below, which would also match if the lookup gave the
  // English word back.
  EXPECT_NE(label, "Gravity");
  EXPECT_EQ(label, Translated("Gravity"));
}

TEST_F(MapEnvironmentTest, TheKeyThatClosesThePanelLeavesTheCatalogAndTheToolBarAsTheyWere) {
  OpenPanel();
  // The key goes down and comes up again with frames after each, so a reaction to either edge
  // would show.
  for (bool down : {true, false}) {
    SetAction("toybox", down);
    Frames(2);
  }
  EXPECT_FALSE(EnvironmentSettingsController::Main->object->IsActiveSelf());
  EXPECT_TRUE(FindComponent<CatalogToggleBehaviour>()->ToggledOn);
  // A hidden tool bar would have its width scaled to 0.
  EXPECT_GT(FindComponent<ToolWheelBehaviour>()->object->LocalScale().x, 0);
}

// A burst of notices, which pile up from the bottom of the screen, passes under the open panel rather than
// over its rows.
TEST_F(MapEnvironmentTest, APileOfNoticesLiesUnderThePanel) {
  OpenPanel();
  for (int notice = 0; notice < 16; ++notice)
    NotificationControllerBehaviour::Show("A notice long enough to reach over the middle of the panel");
  RunFor(0.5f);
  const std::vector<ui::VisibleWidget> drawn = ui::VisibleWidgets();  // from the bottom of the pile up
  int overlaps = 0;
  // Pairs each drawn part of a notice with the panel's selectable controls and keeps the pairs
  // whose bounds overlap. As the list runs from bottom to top, a control with a later position is
  // drawn over the notice.
  for (auto notice = drawn.begin(); notice != drawn.end(); ++notice) {
    if (!notice->object->GetComponentInParent<NotificationAnimationBehaviour>()) continue;
    for (auto control = drawn.begin(); control != drawn.end(); ++control) {
      if (!control->object->GetComponent<Selectable>() ||
          !control->object->GetComponentInParent<EnvironmentSettingsController>() ||
          !control->bounds.Intersects(notice->bounds))
        continue;
      ++overlaps;
      EXPECT_TRUE(control > notice) << control->name << " lies under a notice";
    }
  }
  // Without an overlap the loop would check nothing and the test would pass for no reason.
  EXPECT_GT(overlaps, 0) << "the notices reach up to the panel";
}

TEST_F(MapEnvironmentTest, HidingThePanelWhileTypingGivesTheShortcutsBack) {
  OpenPanel();
  // Clicking the shown temperature gives its field the keyboard, and the interface block then
  // keeps typed letters from acting as shortcuts.
  Click("18");
  Frames(2);
  EXPECT_TRUE(Global::ActiveUiBlock());
  // The block must be gone at once, without a frame in between.
  EnvironmentSettingsController::Main->Hide();
  EXPECT_FALSE(Global::ActiveUiBlock());

  OpenPanel();
  Click("18");
  Frames(2);
  // This time the focused row itself is destroyed and rebuilt, and the block must go with it.
  EnvironmentSettingsController::Main->RegenerateControls();
  Frames(2);
  EXPECT_FALSE(Global::ActiveUiBlock()) << "the row that had the keyboard is gone";
}

TEST_F(MapEnvironmentTest, FloodlightsSwitchOffInTurnAndStayOffThroughARoomClear) {
  // Four seconds is beyond the 3.08 s at which the first lamp is on at the latest.
  RunFor(4);
  const auto first = LightsOfOrder(0)[0];
  ASSERT_TRUE(first->Activated);
  OpenPanel();
  // Rain and gravity are changed as well, so that the room clear can be shown to keep more than
  // the lamps' state.
  Click("Rain");
  Enter("-9.81", "-4");
  RunFor(4);
  Click("Floodlights");
  // The hall is still lighting up until the click reaches the lamps, each at a moment drawn by chance.
  audio::TakeStarted();
  // Switching off takes the same 0.7 * (0 + 4) = 2.8 s, here without the random tenth. Order 1
  // follows 0.7 s later.
  EXPECT_NEAR(SecondsUntil(first, false), 0.7f * 4, 0.05f);
  EXPECT_EQ(SoundsStarting("HallLampSwitch"), 1) << "a click as it goes off";
  EXPECT_NEAR(SecondsUntil(LightsOfOrder(1)[0], false), 0.7f, 0.05f);

  ClearRoom();
  // Lamps that wrongly came back would start to light by 3.08 s, so six seconds is long enough to
  // notice them.
  RunFor(6);
  EXPECT_FALSE(Settings().Floodlights);
  EXPECT_TRUE(Settings().Rain);
  EXPECT_EQ(Settings().Gravity, -4);
  EXPECT_EQ(physics::Gravity(), Vec2(0, -4));
  EXPECT_EQ(LitCount(), 0) << "the lights stay dark";
  EXPECT_FALSE(LightsOfOrder(0)[0]->OnGroup->IsActiveSelf());
  EXPECT_FALSE(EnvironmentSettingsController::Main->object->IsActiveSelf());
  OpenPanel();
  EXPECT_EQ(FieldText("Gravity"), "-4") << "the rows show the kept settings";

  Click("Floodlights");
  // Four seconds leaves room for the first lamp's delay of 2.8 to 3.08 s.
  EXPECT_TRUE(RunUntil([] { return LitCount() > 0; }, 4));
}

TEST_F(MapEnvironmentTest, TheTintsFollowTheAmbientTemperature) {
  struct Case {
    float temperature, heat, cold;
  };
  // Cold rises in a line from 0 at 10 degrees to 1 at -30: at -10 it is (10 + 10) / 40 = 0.5. Heat
  // runs from 23 to 1000 and follows a square root: 511.5 is halfway, as 488.5 / 977 = 0.5, which
  // gives sqrt(0.5). Values beyond either end are held at 0 or 1.
  for (const Case& c : {Case{23, 0, 0}, Case{18, 0, 0}, Case{10, 0, 0}, Case{-10, 0, 0.5f}, Case{-30, 0, 1},
                        Case{-100, 0, 1}, Case{1000, 1, 0}, Case{511.5f, std::sqrt(0.5f), 0}}) {
    EXPECT_NEAR(MapConfig::HeatTintWeight(c.temperature), c.heat, 1e-5f) << c.temperature;
    EXPECT_NEAR(MapConfig::ColdTintWeight(c.temperature), c.cold, 1e-5f) << c.temperature;
  }
  // Not a number must give no tint, or the bad value would reach the effect's weight.
  EXPECT_EQ(MapConfig::HeatTintWeight(NAN), 0);

  EnvironmentalSettings cold = Settings();
  // The settings are copied, changed and applied as a whole. At -20 the cold weight is (10 + 20) /
  // 40 = 0.75.
  cold.Ambient_temperature = -20;
  Environment().ApplySettings(cold);
  EXPECT_NEAR(Environment().coldEffect->weight, 0.75f, 1e-5f);
  EXPECT_EQ(Environment().coldEffect->object->Tag(), "ColdEffect");
  EXPECT_EQ(Environment().heatEffect->weight, 0);
}

TEST_F(MapEnvironmentTest, TheSkyStrikesTenTimesASecondAtFullChanceAndChargesWhatItHits) {
  EnvironmentalSettings stormy = Settings();
  stormy.Lightning_chance = 100;
  Environment().ApplySettings(stormy);
  const Ref<WeatherLightningBehaviour> sky = Environment().lightning;
  ASSERT_TRUE(sky);
  EXPECT_EQ(sky->Chance, 100);
  // The sky starts at x = -408 and is 816 wide, so it reaches to 408, with its middle at 0.
  EXPECT_EQ(sky->Width, 816);
  EXPECT_EQ(sky->object->Position(), Vec2(-408, 159));

  audio::TakeStarted();
  RunFor(2);
  const int thunder = SoundsStarting("Thunder");
  // Ten bolts a second make about 20 in two seconds; the range allows for strikes that fall out
  // and for one more at the edge.
  EXPECT_GE(thunder, 15);
  EXPECT_LE(thunder, 21);
  // The line's points must lie between the ground at 0 and the sky at 159, with half a unit to
  // spare for the bolt's wandering.
  for (const Vec2 vertex : sky->LineRenderer->positions) {
    EXPECT_GE(vertex.y, -0.5f);
    EXPECT_LE(vertex.y, 159.5f);
  }

  // A body right under the sky's whole width is struck at every bolt.
  const auto beam = SpawnItem("Steel beam", {0, 0.3f});
  // With no width, bolts start exactly at the sky's own position, which is then put 50 units above
  // the beam.
  sky->Width = 0;
  sky->object->SetPosition(beam->Position() + Vec2{0, 50});
  Frames(1);
  const Ref<PhysicalBehaviour> body = beam->GetComponent<PhysicalBehaviour>();
  ASSERT_TRUE(body);
  const float before = body->Charge();
  // Moving the timer up to its interval makes a strike due on the next frame, so the charge before
  // and after can be compared around one bolt.
  sky->t = sky->Interval;
  Frames(1);
  EXPECT_GT(body->Charge(), before + 1000);

  // Struck on a collider that sits on a child of the body, the body is charged all the same.
  const Ref<GameObject> cover = CreateObject("Cover", beam);
  // The cover takes the beam's layer so that the sky's mask includes it. It has no body of its
  // own, so the strike has to find the beam's.
  cover->SetLayer(beam->GetLayer());
  cover->SetLocalPosition({0, 0.2f});
  cover->AddComponent<BoxCollider>()->SetSize({2, 0.2f});
  sky->object->SetPosition(beam->Position() + Vec2{0, 50});
  Frames(1);
  // Makes sure the ray meets the cover first; if it met the beam, the check below would only
  // repeat the one above.
  const auto struck = physics::Raycast(sky->object->Position(), {0, -1}, 100, sky->mask);
  ASSERT_TRUE(struck && struck->collider->object == cover);
  const float beforeCover = body->Charge();
  sky->t = sky->Interval;
  Frames(1);
  EXPECT_GT(body->Charge(), beforeCover + 1000);

  stormy.Lightning_chance = 0;
  Environment().ApplySettings(stormy);
  RunFor(1);
  // Sounds from before and just after the change are thrown away, so the count covers quiet time
  // alone.
  audio::TakeStarted();
  RunFor(2);
  EXPECT_EQ(SoundsStarting("Thunder"), 0);
}

TEST_F(MapEnvironmentTest, ABoltOverNothingIsNotThrownAndOneOfNoLengthStaysFinite) {
  const Ref<WeatherLightningBehaviour> sky = Environment().lightning;
  // From here a ray downwards meets nothing, so although the chance is full there may be neither
  // thunder nor a visible line.
  sky->object->SetPosition({0, -500});
  sky->Width = 0;
  sky->Chance = 100;
  audio::TakeStarted();
  RunFor(1);
  EXPECT_EQ(SoundsStarting("Thunder"), 0);
  EXPECT_FALSE(sky->LineRenderer->enabled);

  // Start and end are the same point, so the bolt has no direction. Each of its 24 vertices must
  // stay there, and a division by the zero length would show up as an unequal value.
  for (int j = 0; j < 24; j++) {
    const Vec2 vertex = WeatherLightningBehaviour::BoltVertex({3, 1}, {3, 1}, 0, 1234, j, 24, {0.5f, 0.5f});
    EXPECT_EQ(vertex, Vec2(3, 1));
  }
  // Near the ends the bolt wanders little: at most 0.2 of its length times the tent.
  const Vec2 last = WeatherLightningBehaviour::BoltVertex({0, 10}, {0, 0}, 10, 99, 23, 24, {});
  // Vertex 23 of 24 lies at 10 - 10 * 23 / 24, about 0.417 above the end. It may stray by 0.2 * 10
  // = 2 times 1 - 22 / 24, about 0.167.
  EXPECT_NEAR(last.y, 10 - 10 * 23.f / 24, 2 * (1 - 22.f / 24))
      << "the line ends one vertex short of the hit";
}

TEST_F(MapEnvironmentTest, TheBackgroundFollowsItsPreference) {
  const auto background = FindComponent<MapBackgroundPreferences>();
  ASSERT_TRUE(background);
  const Member& field = *TypeOf<Preferences>().FindMember("Background");
  struct Case {
    int value;
    const char* sprite;
  };
  // Each value differs from the one before, so a listener that did nothing would be noticed. The
  // last leaves "Background 1" in place for the checks below.
  for (const Case& c : {Case{3, "Math"}, Case{1, "Background 2"}, Case{0, "Background 1"}}) {
    UserPreferenceManager::Current().Background = c.value;
    UserPreferenceManager::OnSettingsChangedEvent()(field);
    EXPECT_EQ(background->renderer->sprite, Load<Sprite>(c.sprite)) << c.value;
  }
  UserPreferenceManager::Current().Background = 7;
  UserPreferenceManager::OnSettingsChangedEvent()(field);
  EXPECT_EQ(background->renderer->sprite, Load<Sprite>("Background 1")) << "no entry keeps the picture";

  // Value 2 is stored, but the event names the language, so the background must not read it.
  UserPreferenceManager::Current().Background = 2;
  UserPreferenceManager::OnSettingsChangedEvent()(*TypeOf<Preferences>().FindMember("Language"));
  EXPECT_EQ(background->renderer->sprite, Load<Sprite>("Background 1")) << "another field changes nothing";
}

TEST_F(MapEnvironmentTest, LeavesTakeTheTintAndTheSwayOfTheMapTheyGrowIn) {
  // The materials are shared, and loading a map writes its foliage values into them; the same two
  // assets are therefore read again after each load.
  const Asset<Material> leaves = Load<Material>("Materials/Foliage");
  const Asset<Material> falling = Load<Material>("Materials/ParticleFoliage");
  const Symbol tint("_LeafTint"), sway("_SwayIntensity"), speed("_SwaySpeed");
  // The snowfield comes first, so the hall has to overwrite the values it left behind.
  for (const char* name : {"Snowfield", "Default hall"}) {
    SCOPED_TRACE(name);
    for (const Asset<Map>& map : MapRegistry::GetAllMaps())
      if (map->name == name) MapLoaderBehaviour::CurrentMap() = map;
    FindComponent<MapLoaderBehaviour>()->Load();
    Frames(2);
    const MapConfig& environment = Environment();
    EXPECT_EQ(leaves->values.GetColor(tint), environment.FoliageColour);
    EXPECT_EQ(falling->values.GetColor(tint), environment.FoliageColour);
    EXPECT_EQ(leaves->values.GetFloat(sway), environment.FoliageSwayIntensity);
    EXPECT_EQ(leaves->values.GetFloat(speed), environment.FoliageSwaySpeed);
  }
  EXPECT_EQ(leaves->values.GetFloat(sway), 0.01f) << "a map that says nothing of leaves sets them back";
}

TEST_F(MapEnvironmentTest, TheFieldsWindRisesFallsAndVeersSlowly) {
  for (const Asset<Map>& map : MapRegistry::GetAllMaps())
    if (map->name == "Outdoor field") MapLoaderBehaviour::CurrentMap() = map;
  // Loading uses whatever the current map is set to, so the choice has to come first.
  FindComponent<MapLoaderBehaviour>()->Load();
  Frames(2);
  const auto wind = FindComponent<WindControllerBehaviour>();
  ASSERT_TRUE(wind && wind->windZone);

  // The extremes start at the opposite ends of the range, so the first reading replaces them
  // unless it lies at an end itself.
  float weakest = wind->BaseStrength, strongest = 0, heading = wind->windZone->heading;
  // At 60 frames a second this is 1800 frames, or half a minute. Strength and heading are checked
  // on each one, so a brief jump can't slip through.
  for (int frame = 0; frame < 60 * 30; frame++) {
    Frames(1);
    const float strength = wind->windZone->strength;
    EXPECT_GE(strength, 0);
    EXPECT_LE(strength, wind->BaseStrength);
    weakest = Min(weakest, strength);
    strongest = Max(strongest, strength);
    EXPECT_LE(std::abs(wind->windZone->heading - heading), 0.5f + 1e-4f) << "half a degree a frame at most";
    heading = wind->windZone->heading;
  }
  EXPECT_GT(strongest - weakest, 0.1f) << "it rises and falls over half a minute";
  EXPECT_LT(Length(WindZone::Acceleration()), wind->BaseStrength + 1e-4f);
}

TEST_F(MapEnvironmentTest, EveryMapHasAnEnvironmentALightAndASkyUnderItsCeiling) {
  EXPECT_GE(MapRegistry::GetAllMaps().size(), 5u);
  for (const Asset<Map>& map : MapRegistry::GetAllMaps()) {
    SCOPED_TRACE(map->name);
    // Each map is loaded in turn in the same scene, and its name is added to the messages, as the
    // checks are the same for all of them.
    MapLoaderBehaviour::CurrentMap() = map;
    FindComponent<MapLoaderBehaviour>()->Load();
    Frames(2);
    // Stops here if the map has no configuration, since the next line dereferences it.
    ASSERT_TRUE(MapConfig::Instance);
    const Ref<GameObject> root = MapConfig::Instance->object;
    EXPECT_TRUE(root->GetComponent<WorldGridOffset>());
    EXPECT_TRUE(Environment().lightning);
    EXPECT_TRUE(Environment().RainInstance && Environment().SnowInstance && Environment().FogInstance);
    bool lit = false;
    // Inactive sprites count as well, because two frames after loading the lamps have not come on
    // yet.
    for (const auto light : root->GetComponentsInChildren<SpriteRenderer>(Search::IncludeInactive))
      lit |= light->object->GetLayer() == Layer::Lights;
    EXPECT_TRUE(lit) << "floodlights or daylight";

    // Bolts start along the top of the bounds, so that must lie in the open and above the ground.
    const Bounds box = root->GetComponent<BoundingBoxBehaviour>()->BoundingBox;
    // Three places are tried along the top: in a box from -100 to 100 they would be -80, 0 and 80.
    for (const float share : {0.1f, 0.5f, 0.9f}) {
      const Vec2 top{Lerp(box.min.x, box.max.x, share), box.max.y};
      EXPECT_TRUE(physics::OverlapPoint(top, LayerMask{Layer::Bounds}).empty()) << share;
      // The ray goes down from the top edge, and the ground must lie more than 5 units below it,
      // so that a bolt has some height to fall.
      const auto hit = physics::Raycast(top, {0, -1}, 10000, LayerMask{Layer::Objects, Layer::Bounds});
      ASSERT_TRUE(hit) << share;
      EXPECT_LT(hit->point.y, box.max.y - 5) << share;
    }
  }
}

}  // namespace
}  // namespace game
