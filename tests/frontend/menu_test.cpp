/*
 * Plays the game from its start scene through the menu pages and into the sandbox, with clicks and
 * keys as a player would use them. StartGame may write a config.json first, then waits for the
 * menu; QuickStart goes on into the default hall. Tests read the outcome from the visible widgets,
 * the current scene and the state of the engine. They cover moving between pages, the system's
 * language, preferences in and out of range, map previews and the loading of maps.
 */
#include <nlohmann/json.hpp>

#include "core/global.h"
#include "engine/audio/audio.h"
#include "engine/engine.h"
#include "engine/physics/physics.h"
#include "engine/platform/files.h"
#include "engine/platform/host.h"
#include "engine/platform/window.h"
#include "engine/render/pixmap.h"
#include "engine/render/post_processing.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/image.h"
#include "engine/ui/interface.h"
#include "engine/ui/text.h"
#include "frontend/localization/localized_labels.h"
#include "frontend/settings/preference_switches.h"
#include "frontend/shell/menu_controller.h"
#include "interaction/dialogs/dialog_box.h"
#include "mods/background_item_loader.h"
#include "support/engine_test.h"
#include "world/maps/map_loader.h"
#include "world/maps/map_menu.h"

namespace game {
namespace {

/// The game from its very start, on an empty profile unless the test writes one first.
class MenuTest : public EngineTest {
 protected:
  void StartGame(const std::string& config = "") {
    // The file must be there before the start scene opens, since the preferences are taken from
    // it. Without it the game behaves as on a first run.
    if (!config.empty()) WriteFile(DataFolder() / "config.json", config);
    OpenScene("Start");
    AwaitScene("Menu");
  }
  void AwaitScene(std::string_view name) {
    // A failed wait ends only this helper; the test that called it goes on.
    ASSERT_TRUE(RunUntil([&] { return CurrentSceneName() == name; }, 1)) << name;
  }
  void QuickStart() {
    Click("Quick start");
    AwaitScene("Sandbox");
  }
  static int Showing(std::string_view text) {
    int count = 0;
    // Each exact match adds one, so the result serves both as a count and as a yes or no.
    for (const auto& widget : ui::VisibleWidgets()) count += widget.text == text;
    return count;
  }
};

TEST_F(MenuTest, AFirstRunLeadsFromTheMenuIntoTheHallAndBack) {
  StartGame();
  Click("Play");
  Click("Select a chamber");
  // Choosing a chamber only opens the list; no scene is loading yet.
  EXPECT_FALSE(SceneLoadProgress());

  Click("Default hall");
  EXPECT_EQ(FindComponent<MapPreviewLargeImageBehaviour>()->Image->sprite,
            Load<Map>("Maps/Default hall")->Preview);
  Click("Enter Default hall");
  // One frame lets the loading page come up before the sandbox replaces it.
  Frames();
  EXPECT_TRUE(Showing("Loading") && Showing("10%"));
  AwaitScene("Sandbox");
  EXPECT_TRUE(FindObject("Default hall"));

  TapKey(Key::Escape);
  Click("Controls");
  Click("Back");
  Click("Resume");
  EXPECT_FALSE(Global::main->GetPausedMenu());
  TapKey(Key::Escape);
  RunFor(1);
  Click("Main menu");
  AwaitScene("Menu");
  Frames();
  EXPECT_TRUE(std::filesystem::exists(DataFolder() / "stats"));
  // The sandbox was left from its pause menu, and the menu must not inherit a halted clock.
  EXPECT_EQ(Time::Scale(), 1);
  // The menu has been opened twice by now, and the second visit must not add another loader.
  EXPECT_EQ(FindComponents<BackgroundItemLoader>().size(), 1u);

  Click("Quit");
  EXPECT_TRUE(QuitRequested());
  Quit();
  const auto config = nlohmann::json::parse(ReadFile(DataFolder() / "config.json"));
  // The whole set of preferences is written, not just the changed ones, so adding or removing a
  // saved preference changes this number.
  EXPECT_EQ(config.size(), 52u);
  EXPECT_EQ(config["CollisionQuality"], 0);
  EXPECT_EQ(config["TracerBullets"], false);
}

TEST_F(MenuTest, OnlyAQuickSecondTapEntersAMap) {
  StartGame();
  Click("Play");
  Click("Default hall");
  RunFor(0.3f);
  Click("Default hall");
  EXPECT_FALSE(SceneLoadProgress());
  // The tap after 0.3 seconds came too late to be a second one and counted as a new first; this
  // tap follows it at once and enters.
  Click("Default hall");
  AwaitScene("Sandbox");
}

TEST_F(MenuTest, StatisticsAndHelpHavePagesOfTheirOwn) {
  StartGame();
  Click("Statistics");
  // An unknown page name is ignored, so the statistics stay up with their six zeros.
  MenuController::SetPage("Nowhere");
  EXPECT_EQ(Showing("0"), 6);
  EXPECT_FALSE(Showing("Play"));
  Click("Back");
  Click("About");
  Click("Open game folder");
  // Opening the folder is recorded as a link, which the test can count.
  EXPECT_EQ(OpenedLinks().size(), 1u);
  Click("How to play");
  Frames();
  EXPECT_TRUE(FindComponent<DialogBox>()->Title.starts_with("<b>How to play</b>\n\nPick"));
}

TEST_F(MenuTest, EscapeLeadsBackFromEachPageButNotPastADialogOrOffTheLoadingPage) {
  StartGame();
  const auto page = [] { return std::string(MenuController::main->CurrentPage()->Name()); };
  for (const char* entry : {"Play", "Mods", "Statistics", "Settings", "About"}) {
    Click(entry);
    EXPECT_NE(page(), "Main") << entry;
    TapKey(Key::Escape);
    EXPECT_EQ(page(), "Main") << entry;
  }

  Click("About");
  Click("How to play");
  Frames();
  // With a dialog open, Escape closes just the dialog; it takes another press to leave the page
  // below.
  TapKey(Key::Escape);
  Frames();
  EXPECT_FALSE(FindComponent<DialogBox>());
  EXPECT_EQ(page(), "About");
  TapKey(Key::Escape);
  EXPECT_EQ(page(), "Main");

  MenuController::SetPage("Loading");
  // A load under way cannot be left with Escape.
  TapKey(Key::Escape);
  EXPECT_EQ(page(), "Loading");
}

TEST_F(MenuTest, SpeaksTheSystemsLanguageOnEveryPage) {
  // Set before the start, because the language is chosen while the game starts up.
  host::Overridden().locale = "ru_RU";
  StartGame();
  EXPECT_TRUE(Showing("Играть"));
  for (const auto label : FindComponents<TextMeshLocalizedUI>()) {
    const std::string shown = label->object->GetComponent<Text>()->PlainText();
    // Also fails on an empty text, since a missing key looks up as an empty string and would
    // otherwise match.
    EXPECT_TRUE(!shown.empty() && shown == label->LocalizedString.value()) << label->object->Path();
  }
  // The loading page takes its text as it comes up.
  Click("Быстрый старт");
  Frames();
  EXPECT_TRUE(Showing("Загрузка"));
}

TEST_F(MenuTest, TheLineUnderThePointerIsMarked) {
  StartGame();
  const Ref<GameObject> quickStart = FindObject("Quick start");
  const Ref<GameObject> mark = quickStart->Find("Pointer");
  EXPECT_FALSE(mark->IsActiveSelf());
  MoveMouse(WidgetCentre("Quick start"));
  Frames();
  EXPECT_TRUE(mark->IsActiveSelf());
  // Moving on must clear the old mark as well as set the new one.
  MoveMouse(WidgetCentre("Map editor"));
  Frames();
  EXPECT_FALSE(mark->IsActiveSelf());
  EXPECT_TRUE(FindObject("Map editor")->Find("Pointer")->IsActiveSelf());
}

// A label that does not wrap must fit its button in every language, or the player reads "Экспорт отч…".
TEST_F(MenuTest, EveryButtonOfTheMenuPagesHoldsItsWholeLabel) {
  StartGame();
  for (const char* language : {"English", "简体中文", "繁體中文", "Русский", "Español", "Português"}) {
    MenuController::SetPage("Settings page");
    Frames();
    // The buttons carry each language's own name, so they can be found whatever language is
    // showing.
    Click(language);
    for (const char* page : {"Main", "Maps", "Mods", "Statistics", "About"}) {
      MenuController::SetPage(page);
      Frames();
      for (const auto& widget : ui::VisibleWidgets()) {
        if (!widget.object->GetComponent<Button>()) continue;
        for (const Ref<Text> label : widget.object->GetComponentsInChildren<Text>()) {
          // A label that wraps can go on to another line, so its full width may exceed the button.
          // One that wraps but ends in an ellipsis can still lose text, so it is measured.
          if (label->Style().wrap && label->Style().overflow != TextOverflow::Ellipsis) continue;
          // One unit of slack absorbs rounding in the layout.
          EXPECT_LE(label->PreferredWidth(), label->Rect().Width() + 1) << page << ": " << label->PlainText();
        }
      }
    }
  }
}

TEST_F(MenuTest, PreferencesReachTheEngine) {
  StartGame(R"({"PhysicsIterations": 7, "FramerateLimit": 5, "BloomMode": 0, "Brightness": 400, "SMAA": true,
                "SimplifiedBackground": true, "ShowTutorial": true, "MasterVolume": 0, "SfxVolume": 0.5})");
  // Opened before the sandbox, so that its sound can be read back below.
  audio::OpenLoopback();
  QuickStart();
  EXPECT_EQ(physics::Iterations(), 7);
  // A limit of 5 is raised to 12.
  EXPECT_EQ(window::TargetFrameRate(), 12);
  const auto post = FindComponent<PostProcessing>();
  EXPECT_TRUE(!post->bloom && post->antiAliasing);
  EXPECT_NEAR(post->exposure, 5.386, 1e-3);
  // The simplified background leaves the panels in the scene but makes them fully transparent.
  EXPECT_EQ(FindComponent<PanelsBehaviour>()->object->GetComponent<SpriteRenderer>()->color.a, 0);
  EXPECT_NEAR(Load<AudioMixerGroup>("Mixer/Effects")->volume, -15, 0.05);

  Instantiate(Load<Prefab>("Tests/ViewBlock"), Vec2{0, 3});
  RunFor(1.5f);
  // The effects group is audible at half volume, but a master volume of 0 must silence the whole
  // mix.
  for (const float sample : audio::TakeHeard()) ASSERT_EQ(sample, 0);

  EXPECT_TRUE(Showing("Got it"));
  // Opening the scene again shows that the tutorial has switched its own preference off.
  OpenScene("Sandbox");
  EXPECT_FALSE(Showing("Got it")) << "the tutorial shows once";
}

TEST_F(MenuTest, AbsurdPreferencesDoNoHarm) {
  StartGame(
      R"({"Language": 9, "PlayerLanguage": true, "PhysicsIterations": -3, "FramerateLimit": -1, "BloomMode": 7,
                "Brightness": 1e30, "MasterVolume": -1, "ShakeIntensity": 1e38, "ZoomSensitivity": -1e38})");
  QuickStart();
  Instantiate(Load<Prefab>("Tests/ViewBlock"), Vec2{0, 3});
  MoveMouse({900, 200});
  // Turning the wheel brings the huge negative zoom sensitivity into play.
  TurnWheel(1);
  RunFor(1.5f);
  // A negative volume ends at silence and not at a number the mixer cannot use.
  EXPECT_EQ(Load<AudioMixerGroup>("Mixer/Master")->volume, AudioMixerGroup::kSilent);
}

TEST_F(MenuTest, AMapPreviewOfAnotherShapeCoversItsFrame) {
  StartGame();
  Click("Play");
  Click("Select a chamber");
  const Ref<Image> picture = FindComponent<MapPreviewLargeImageBehaviour>()->Image;
  const auto square = MakeAsset<Map>();
  square->Preview = MakeAsset<Sprite>(MakeAsset<Texture>(Pixmap(4, 4)));
  // Set directly instead of by a click, so the picture has to notice the change in the next frame.
  MapLoaderBehaviour::CurrentMap() = square;
  Frames();
  // A square fills the frame's width of 1000, so its height is 1000 too.
  EXPECT_EQ(picture->Rect().Width(), 1000);
  EXPECT_EQ(picture->Rect().Height(), 1000);

  Click("Default hall");
  EXPECT_EQ(picture->sprite, Load<Map>("Maps/Default hall")->Preview);
  EXPECT_EQ(picture->Rect().Width(), 1000);
  // The hall's preview is 16 to 9, and 1000 times 9 / 16 gives 562.5.
  EXPECT_NEAR(picture->Rect().Height(), 562.5, 0.01);
}

TEST_F(MenuTest, TheListIsAsWideAsItsMapsAndATakenIdentityIsRefused) {
  StartGame();
  const auto twin = MakeAsset<Map>();
  twin->UniqueIdentity = MapRegistry::GetAllMaps()[0]->UniqueIdentity;
  // Two maps may not share an identity. Once the registry is cleared the same map is accepted, so
  // the refusal is about the clash and not the map.
  EXPECT_THROW(MapRegistry::Register(twin), std::runtime_error);
  MapRegistry::Clear();
  MapRegistry::Register(twin);

  const auto list = FindComponent<MapSelectionMenuBehaviour>();
  list->AutoAdjustContainerSize = true;
  // An empty entry and a repeated map must both be borne by the list.
  list->Maps = {twin, nullptr, twin};
  // The second visit must rebuild the list and not add to it, so the number of children stays at
  // three.
  for (int visit = 0; visit < 2; ++visit) MenuController::SetPage("Maps");
  Frames();
  EXPECT_EQ(list->object->ChildCount(), 3);
  EXPECT_NEAR(RectTransform::Of(*list->object).Width(), 924, 0.01);
}

TEST_F(MenuTest, ReloadingLeavesOneCopyOfTheMap) {
  StartGame();
  QuickStart();
  const auto loader = FindComponent<MapLoaderBehaviour>();
  loader->Load();
  // Each load replaces the copy before it, so after the first load and two more there is still
  // one.
  loader->Load();
  EXPECT_EQ(FindComponents<PanelsBehaviour>().size(), 1u);

  const auto made = MakeAsset<Map>();
  // The prefab is set as well, to show that the override takes its place: the loader ends up with
  // Secret as its one child.
  made->Prefab = MapLoaderBehaviour::CurrentMap()->Prefab;
  made->InstantiateOverride = [](Ref<GameObject> parent) { CreateObject("Secret", parent); };
  MapLoaderBehaviour::CurrentMap() = made;
  loader->Load();
  Frames();
  ASSERT_EQ(loader->object->ChildCount(), 1);
  EXPECT_EQ(loader->object->Child(0)->Name(), "Secret");
}

}  // namespace
}  // namespace game
