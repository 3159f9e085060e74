/*
 * Checks the settings controls against the preferences they edit: radio groups, a slider with a
 * formatted label, the quick settings of the pause menu and the list of screen sizes. The first
 * two tests build small widget trees by hand and tie them to a preference through Key, while the
 * pause menu test clicks through the real sandbox. What matters throughout is when a change
 * counts: the slider alters the current preferences at once, but config.json waits for the next
 * save, which a radio choice brings about.
 */
#include <gmock/gmock.h>

#include <nlohmann/json.hpp>

#include "engine/platform/files.h"

#include "engine/ui/controls/slider.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "frontend/settings/handmade_settings.h"
#include "support/engine_test.h"

namespace game {
namespace {

using HandmadeSettingsTest = EngineTest;

TEST_F(HandmadeSettingsTest, AFloatGroupChecksTheNearlyEqualButtonAndStoresAClick) {
  const Ref<GameObject> group = CreateObject("Group");
  const auto controller = group->AddComponent<RadioUserPreferenceControllerBehaviour>();
  controller->Key = "RenderScale";
  std::vector<Ref<FloatRadioButton>> buttons;
  for (const float value : {0.25f, 0.5f}) {
    const Ref<GameObject> made = CreateObject("Choice", group);
    // Nothing assigns toggleImage here, so the button must find the image on Check by itself
    // before the test reads it.
    CreateObject("Face", made);
    CreateObject("Check", made)->AddComponent<Image>();
    const auto button = made->AddComponent<FloatRadioButton>();
    button->Value = value;
    buttons.push_back(button);
  }
  // A few float steps above 0.25, so a plain equality test would leave both buttons unchecked.
  UserPreferenceManager::Current().RenderScale = 0.2500001f;
  Frames(1);
  EXPECT_TRUE(buttons[0]->toggleImage->object->IsActive());
  EXPECT_FALSE(buttons[1]->toggleImage->object->IsActive());

  buttons[1]->Click();
  EXPECT_EQ(UserPreferenceManager::Current().RenderScale, 0.5f);
  EXPECT_FALSE(buttons[0]->toggleImage->object->IsActive());
  EXPECT_TRUE(buttons[1]->toggleImage->object->IsActive());
}

TEST_F(HandmadeSettingsTest, ASliderShowsItsValueShortenedAndLeavesTheFileAlone) {
  struct Case {
    bool hundred;
    std::string formatting;
    float value;
    std::string shown;
  };
  for (const Case& each : {Case{true, "{x}%", 0.35f, "35%"}, Case{false, "{x}", 0.35f, "0.35"},
                           Case{false, "{x}", 0.3333333f, "0.33"}}) {
    const Ref<GameObject> made = CreateObject("Volume");
    const auto slider = made->AddComponent<Slider>();
    const auto display = CreateObject("Label", made)->AddComponent<Text>();
    const auto control = made->AddComponent<SliderUserPreferenceBehaviour>();
    control->Display = display;
    control->Key = "MasterVolume";
    control->MultiplyDisplayByHundred = control->ShowInteger = each.hundred;
    control->Formatting = each.formatting;
    // No frame runs before the checks, so the preference and the label must both follow within
    // this call. 0.35 is stored as it is and shown as 35%, while 0.3333333 keeps two decimals in
    // the label but its full value in the preference.
    slider->SetValue(each.value);
    EXPECT_EQ(UserPreferenceManager::Current().MasterVolume, each.value);
    EXPECT_EQ(display->GetText(), each.shown);
    Destroy(made);
  }
  EXPECT_FALSE(std::filesystem::exists(DataFolder() / "config.json"));
}

using PauseMenuQuickSettingsTest = SandboxTest;

TEST_F(PauseMenuQuickSettingsTest, TheUnitIsAChoiceThatSavesAndTheSlowMotionSliderWaitsForTheNextSave) {
  Click("Open menu");
  Frames(2);
  const auto units = FindComponent<RadioUserPreferenceControllerBehaviour>();
  ASSERT_TRUE(units);
  ASSERT_EQ(units->Buttons.size(), 3u);
  const auto checked = [&] {
    std::vector<bool> marks;
    // One mark for each button, in the order of Buttons, so a second checked button would show up
    // too.
    for (const auto button : units->Buttons) marks.push_back(button->toggleImage->object->IsActive());
    return marks;
  };
  EXPECT_EQ(checked(), (std::vector<bool>{true, false, false}));

  const auto slider = FindComponent<SliderUserPreferenceBehaviour>();
  ASSERT_TRUE(slider);
  EXPECT_EQ(slider->Display->GetText(), "20%");
  // The click lands near the middle of the slider, hence about 50 with some room, up from the 20
  // it starts with.
  Click("Slider");
  Frames(1);
  const float moved = UserPreferenceManager::Current().SlowMotionSpeed;
  EXPECT_NEAR(moved, 50, 8);
  EXPECT_EQ(slider->Display->GetText(), fmt::format("{}%", moved));
  const auto savedSlowMotion = [&] {
    const std::filesystem::path file = DataFolder() / "config.json";
    // Before the first save there is no file, and the starting value of 20 stands in for it.
    return std::filesystem::exists(file) ? Json::parse(ReadFile(file))["SlowMotionSpeed"].get<float>()
                                         : 20.0f;
  };
  EXPECT_EQ(savedSlowMotion(), 20);

  Click("°F");
  Frames(1);
  EXPECT_EQ(UserPreferenceManager::Current().TemperatureUnit, TemperatureUnit::Fahrenheit);
  EXPECT_EQ(checked(), (std::vector<bool>{false, true, false}));
  const Json saved = Json::parse(ReadFile(DataFolder() / "config.json"));
  EXPECT_EQ(saved["TemperatureUnit"], 1);
  // Choosing the unit writes the slider's waiting value along with its own.
  EXPECT_EQ(savedSlowMotion(), moved);
}

TEST(ResolutionButtonGenerator, DropsRepeatsOfASizeAndPutsTheLargestFirst) {
  // 1920 by 1080 comes twice, at 60 and at 120; the first one stays, so four entries give three.
  const auto distinct = ResolutionButtonGenerator::Distinct(
      {{1280, 720, 60}, {1920, 1080, 60}, {1920, 1080, 120}, {2400, 1080, 60}});
  ASSERT_EQ(distinct.size(), 3u);
  EXPECT_EQ(distinct[0].width, 2400);
  EXPECT_EQ(distinct[1].refreshRate, 60);
  EXPECT_EQ(distinct[2].width, 1280);
}

}  // namespace
}  // namespace game
