/*
 * Drives the settings page through its tabs, buttons and sliders, and checks what each action
 * leaves in the preferences record, config.json, the audio mixer and the window. The fixture walks
 * from the first scene to the open page and keeps the generator and the tabs controller, through
 * which the helpers find rows by name. Rows of all tabs exist at once and only those of the open
 * tab are active, so many tests work on hidden rows. Where a real pointer is needed, the tab has
 * to be opened first.
 */
#include <gmock/gmock.h>

#include <nlohmann/json.hpp>

#include "engine/audio/audio_mixer.h"
#include "engine/platform/files.h"
#include "engine/platform/window.h"
#include "engine/reflect/type.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/controls/scroll_view.h"
#include "engine/ui/controls/slider.h"
#include "engine/ui/interface.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "frontend/settings/preference_extensions.h"
#include "frontend/settings/settings_screen.h"
#include "support/engine_test.h"

namespace game {
namespace {

using testing::ElementsAre;

/// The settings page of the main menu, open, on an empty profile.
class SettingsScreenTest : public EngineTest {
 protected:
  // The first scene moves on to the menu by itself, so the click has to wait for that. The frames
  // after it let the page appear before its generator is looked up. If the menu never comes, the
  // assertion ends the set-up and the test body does not run.
  void SetUp() override {
    OpenScene("Start");
    ASSERT_TRUE(RunUntil([&] { return CurrentSceneName() == "Menu"; }, 1));
    Click("Settings");
    Frames(2);
    generator = FindComponent<SettingsGeneratorBehaviour>();
    tabs = generator->SettingsTabsController;
  }

  std::vector<std::string> ShownRows() const {
    std::vector<std::string> names;
    for (const auto row : tabs->Settings)
      if (row->object->IsActive()) names.emplace_back(row->object->Name());
    return names;
  }
  // Finds a row on any tab, shown or not. The helpers below use the result unchecked, so a title
  // they are given must exist.
  Ref<SettingTemplateBehaviour> Row(std::string_view title) const {
    for (const auto row : tabs->Settings)
      if (row->object->Name() == title) return row;
    return nullptr;
  }
  // Includes inactive objects, because the row may belong to a tab that is not open.
  Found<SettingButtonBehaviour> Buttons(std::string_view title) const {
    return Row(title)->ControlContainer->GetComponentsInChildren<SettingButtonBehaviour>(
        Search::IncludeInactive);
  }
  Ref<Slider> SliderOf(std::string_view title) const {
    return Row(title)->ControlContainer->GetComponentInChildren<Slider>(Search::IncludeInactive);
  }
  // The text is not part of the slider: it sits on an object named Value beside it, under the same
  // parent.
  std::string SliderLabel(std::string_view title) const {
    return Row(title)
        ->ControlContainer->GetComponentInChildren<Slider>(Search::IncludeInactive)
        ->object->Parent()
        ->Find("Value")
        ->GetComponent<engine::Text>()
        ->GetText();
  }
  // Lets a test ask whether anything has been saved before SavedFile() tries to parse it.
  bool SavedInFile() const { return std::filesystem::exists(DataFolder() / "config.json"); }
  Json SavedFile() const { return Json::parse(ReadFile(DataFolder() / "config.json")); }

  Ref<SettingsGeneratorBehaviour> generator;
  Ref<SettingsTabsController> tabs;
};

TEST_F(SettingsScreenTest, EveryTabShowsItsRowsInSortedOrder) {
  // The tab that is open at first, and so absent from the list below. The order is not
  // alphabetical by row name: pause_animation_injury comes before drop_on_death.
  EXPECT_THAT(ShownRows(), ElementsAre("collision_detection", "language", "pause_animation_injury",
                                       "drop_on_death", "screenshake_intensity", "show_selection_outlines"));
  const std::pair<std::string_view, size_t> tabsAndRows[] = {
      {"Gameplay", 4}, {"Gore", 7}, {"Visual effects", 3}, {"Interface", 5}, {"Audio", 7}, {"Background", 1}};
  for (const auto& [tab, rows] : tabsAndRows) {
    Click(tab);
    Frames(1);
    EXPECT_EQ(ShownRows().size(), rows) << tab;
    // Comparing both sides checks the two directions at once: the open tab is marked, and the one
    // left behind has lost its mark.
    for (const Ref<GameObject> object : tabs->tabs) {
      const auto label = object->GetComponentInChildren<engine::Text>();
      EXPECT_EQ(label->Style().underline, object->Name() == tab) << object->Name();
      EXPECT_EQ(label->color == kSettingHighlight, object->Name() == tab) << object->Name();
    }
  }
  EXPECT_THAT(ShownRows(), ElementsAre("backrounds"));
  EXPECT_EQ(Buttons("backrounds").size(), 4u);
  EXPECT_THAT(ShownRows().size(), 1u);

  // The pages of the menu hear that they are shown; this one goes back to its start.
  Click("Back");
  Click("Settings");
  Frames(2);
  EXPECT_EQ(ShownRows().size(), 6u);
  EXPECT_FLOAT_EQ(tabs->ScrollRect->Position(), 1);
}

// The cap does nothing while Vsync paces the frames, so its row is not offered then.
TEST_F(SettingsScreenTest, TheFrameRateCapShowsOnlyWithoutVsync) {
  Click("Interface");
  Frames(1);
  EXPECT_TRUE(Row("framerate_cap")->object->IsActive());
  // Written straight into the record, which announces nothing. Leaving the tab and coming back
  // makes it decide anew which rows to show, so its five rows become four.
  UserPreferenceManager::Current().VSync = true;
  Click("Gore");
  Click("Interface");
  Frames(1);
  EXPECT_FALSE(Row("framerate_cap")->object->IsActive());
  EXPECT_EQ(ShownRows().size(), 4u);
}

TEST_F(SettingsScreenTest, AChoiceStoresAppliesSavesAndAnnouncesItself) {
  std::vector<std::string> changed;
  // Runs inside the click, so it sees the file as it stands at the moment of the announcement.
  // Checks made after the click could not tell which came first.
  UserPreferenceManager::OnSettingsChangedEvent().Add(generator, [&](const Member& field) {
    changed.push_back(field.name);
    // A picture announces itself before the file has it; the other choices after.
    ASSERT_TRUE(SavedInFile() || field.name == "Background");
    if (field.name == "Decals") {
      EXPECT_EQ(SavedFile()["Decals"], false);
    } else if (SavedInFile()) {
      // By now the click on Decals has created the file, which still holds the earlier background.
      EXPECT_NE(SavedFile()["Background"], 2);
    }
  });
  const auto decals = Buttons("decal_display");
  ASSERT_EQ(decals.size(), 2u);
  // Calls the handler directly, without a pointer, since this row's tab is not open. The second
  // button stands for false.
  decals[1]->Button->onClick();
  EXPECT_FALSE(UserPreferenceManager::Current().Decals);
  EXPECT_EQ(SavedFile()["Decals"], false);
  EXPECT_EQ(decals[1]->Label->color, kSettingHighlight);
  EXPECT_TRUE(decals[1]->Label->Style().underline);
  EXPECT_EQ(decals[0]->Label->color, colors::kBlack);

  Buttons("backrounds")[2]->Button->onClick();
  EXPECT_EQ(UserPreferenceManager::Current().Background, 2);
  EXPECT_EQ(SavedFile()["Background"], 2);
  EXPECT_THAT(changed, ElementsAre("Decals", "Background"));
}

TEST_F(SettingsScreenTest, AnOptionIsChosenOnlyByItsExactValue) {
  const auto scales = Buttons("Render scale");
  ASSERT_EQ(scales.size(), 4u);
  EXPECT_EQ(scales[1]->Label->GetText(), "50%");
  // The second number is the index of the button to be marked. 0.6 lies between two options, and
  // -1 equals no index, so no button may be underlined.
  for (const auto& [value, chosen] : std::vector<std::pair<float, int>>{{0.5f, 1}, {0.6f, -1}, {1, 3}}) {
    UserPreferenceManager::Current().RenderScale = value;
    for (int i = 0; i < 4; ++i) {
      // The record was changed behind the buttons' backs, so each is told to compare itself with
      // it again.
      scales[i]->SetChecked();
      EXPECT_EQ(scales[i]->Label->Style().underline, i == chosen) << value << " " << i;
    }
  }
}

TEST_F(SettingsScreenTest, SlidersSnapToTheirStepAndSaveEveryMove) {
  const auto crush = SliderOf("limb_vulnerability_threshold");
  // Both go to the nearest multiple of 0.05: 0.33 is 6.6 steps and becomes 7, or 0.35, while 0.31
  // is 6.2 steps and becomes 6, or 0.3.
  for (const auto& [moved, stored] : std::vector<std::pair<float, float>>{{0.33f, 0.35f}, {0.31f, 0.3f}}) {
    crush->SetValue(moved);
    EXPECT_NEAR(UserPreferenceManager::Current().CrushForceMultiplier, stored, 1e-6f);
    // The tolerance allows for a multiple of the step differing from the literal in its last bits.
    EXPECT_NEAR(SavedFile()["CrushForceMultiplier"].get<float>(), stored, 1e-6f);
  }
  const auto iterations = SliderOf("physics_precision");
  EXPECT_TRUE(iterations->WholeNumbers());
  iterations->SetValue(40.4f);
  EXPECT_EQ(UserPreferenceManager::Current().PhysicsIterations, 40);
  EXPECT_EQ(SliderLabel("physics_precision"), "40x");

  // The mixer follows each step, down to silence.
  const auto master = Load<AudioMixerGroup>("Mixer/Master");
  SliderOf("volume_control")->SetValue(0.35f);
  EXPECT_EQ(SliderLabel("volume_control"), "35%");
  // At 0.35 the group is quiet but strictly above kSilent, which it has to reach exactly at 0.
  EXPECT_LT(master->volume, -20);
  EXPECT_GT(master->volume, AudioMixerGroup::kSilent);
  SliderOf("volume_control")->SetValue(0);
  EXPECT_EQ(master->volume, AudioMixerGroup::kSilent);
  SliderOf("volume_control")->SetValue(0.35f);
  // These sliders have not been moved, so their labels show the default values with their units.
  EXPECT_EQ(SliderLabel("framerate_cap"), "144 fps");
  EXPECT_EQ(SliderLabel("ambience_filter"), "90 Hz");
  EXPECT_EQ(SliderLabel("screenshake_intensity"), "1x");
  EXPECT_EQ(SliderLabel("ragdoll_fragility"), "1x");
  SliderOf("ragdoll_fragility")->SetValue(0.05f);
  // A small fraction keeps its digits rather than being rounded to 0x.
  EXPECT_EQ(SliderLabel("ragdoll_fragility"), "0.05x");
}

// Dragging the cap by hand changes the frame rate once, where the button is let go.
TEST_F(SettingsScreenTest, ASliderAppliesTheVideoSettingsWhenLetGo) {
  Click("Interface");
  Frames(1);
  // The pointer needs the slider's place on the screen, hence the opened tab.
  const Bounds track = SliderOf("framerate_cap")->object->GetComponent<RectTransform>()->ScreenBounds();
  const int before = window::TargetFrameRate();
  MoveMouse(track.Centre());
  // A frame with the pointer in place before the press, so that the button goes down on the
  // slider.
  Frames();
  SetKey(Key::MouseLeft, true);
  Frames();
  // A tenth of the way along the track, far from the centre where the press began.
  MoveMouse({track.min.x + track.Size().x * 0.1f, track.Centre().y});
  Frames(3);
  const int chosen = UserPreferenceManager::Current().FramerateLimit;
  // If the drag had ended on the old rate, the two checks of the window's rate would prove
  // nothing.
  EXPECT_NE(chosen, before);
  EXPECT_EQ(window::TargetFrameRate(), before);

  SetKey(Key::MouseLeft, false);
  Frames();
  EXPECT_EQ(window::TargetFrameRate(), chosen);
}

}  // namespace
}  // namespace game
