/*
 * Plays the sandbox's item catalog through clicks, keys and fingers, then checks what appears on
 * screen and in the catalog's list of spawned objects. Input takes effect as frames run, so the
 * tests and helpers let a few pass between an action and its check. Settings, mod items and
 * catalog assets are changed in place, and the panel picks them up through an event, a new
 * population or a reopened scene. A second fixture starts the game at several screen sizes to
 * check the layout.
 */
#include <gmock/gmock.h>

#include "core/breakage/debris_component.h"
#include "core/breakage/destroyable.h"
#include "core/global.h"
#include "core/physical/physical_behaviour.h"
#include "engine/platform/files.h"
#include "engine/reflect/type_of.h"
#include "engine/ui/canvas.h"
#include "engine/ui/interface.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "frontend/settings/preferences.h"
#include "frontend/stats/local_stats.h"
#include "interaction/catalog/catalog_behaviour.h"
#include "interaction/catalog/item_button.h"
#include "interaction/catalog/spawnable_outline.h"
#include "interaction/widgets/resize_handle.h"
#include "mods/mod_api.h"
#include "mods/mod_meta_data.h"
#include "mods/modification.h"
#include "state/contraptions/contraption.h"
#include "state/contraptions/contraption_data.h"
#include "state/contraptions/contraption_outline.h"
#include "state/object_state_converter.h"
#include "support/engine_test.h"
#include "support/program_mod.h"

namespace game {
namespace {

using testing::ElementsAre;

// A screen point clear of the panel, where a key or a released drag places things in the world.
constexpr Vec2 kInTheWorld{800, 400};

class CatalogTest : public SandboxTest {
 protected:
  // The pointer starts outside the panel, so a test that needs it over a tile or an object has to
  // move it there.
  CatalogTest() {
    MoveMouse(kInTheWorld);
    Frames(2);
  }

  static CatalogBehaviour& Panel() { return *CatalogBehaviour::Main; }
  // An undone object leaves its entry behind as a reference that tests false, so indices into this
  // list stay valid after an undo.
  static std::vector<Ref<GameObject>>& Spawned() { return CatalogBehaviour::SpawnedObjects(); }
  static bool ShowsOutline() { return Panel().SpawnableOutline->object->IsActive(); }
  // Matches the whole displayed text or the whole widget name. "Axe" finds a label that is
  // translated, while "Axe tile" finds the tile by its name in any language.
  static bool Shows(std::string_view textOrName) {
    return std::ranges::any_of(ui::VisibleWidgets(), [&](const ui::VisibleWidget& widget) {
      return widget.text == textOrName || widget.name == textOrName;
    });
  }

  // Press and release fall in different frames, so that the game sees both. Use `SetAction`
  // directly where a key must be held.
  void TapAction(std::string_view action) {
    SetAction(action, true);
    Frames(2);
    SetAction(action, false);
    Frames(2);
  }
  /// A tile that is at the top of the list, however many items there are.
  Vec2 FindTile(const std::string& item) {
    // The filter is matched against the item's name run together with its category's name, so
    // Crate is sought as "CrateMisc.", which leaves out items that merely share the word. The
    // filter stays set afterwards, and the position returned holds only as long as the list does
    // not change.
    Panel().SetFilter(item + Panel().GetSpawnable(item)->Category->name);
    Frames(2);
    return WidgetCentre(item + " tile");
  }
  // For buttons that ask for confirmation: the frames between the clicks let the dialog appear
  // before its own button is sought.
  void Answer(std::string_view button, std::string_view answer) {
    Click(button);
    Frames(3);
    Click(answer);
    Frames(3);
  }

  // Shared by all the items of a test, so clearing `Active` on it affects them together.
  std::shared_ptr<ModMetaData> mod = std::make_shared<ModMetaData>();
  /// Registered by the mod's "Main", as each population runs it.
  void AddModItem(std::string name, std::function<void(Ref<GameObject>)> afterSpawn) {
    // The mod is registered once, with the first item, so this check has to come before the
    // `push_back`. Its program reads `items` through `this` when it runs, and so sees items added
    // later too.
    if (items.empty())
      AddProgramMod(mod, [this] {
        for (const Modification& item : items) ModificationManager::Modifications().push_back({item, mod});
      });
    items.push_back(
        {.OriginalItem = Panel().GetSpawnable("Crate"), .NameOverride = name, .AfterSpawn = afterSpawn});
  }
  // Read anew at each population: an item added here reaches the catalog only after the next
  // `Populate`.
  std::vector<Modification> items;
};

TEST_F(CatalogTest, TheSpawnKeysPlaceTheChosenItemBothWaysAndUndoTakesTheLastBack) {
  Click("Melee page");
  EXPECT_FALSE(Shows("Crate tile"));
  Click("Bat tile");
  MoveMouse(kInTheWorld);
  // With time stopped the bats do not fall, so their positions can be compared with the pointer to
  // within 2 pixels.
  Global::main->SetPaused(true);
  RunFor(1);
  TapAction("spawnRight");
  TapAction("spawnLeft");

  ASSERT_EQ(Spawned().size(), 2u);
  EXPECT_EQ(Spawned()[0]->Name(), "Bat");
  EXPECT_LT(Distance(ToScreen(Spawned()[0]->Position()), kInTheWorld), 2);
  // The two keys differ in facing: `spawnRight` keeps the x scale positive and `spawnLeft` mirrors
  // it to negative.
  EXPECT_GT(Spawned()[0]->LocalScale().x, 0);
  EXPECT_LT(Spawned()[1]->LocalScale().x, 0);
  EXPECT_EQ(NonSteamStatManager::Stats().GetStat(NonSteamStatManager::SpawnCount), 2);
  TapAction("undo");
  EXPECT_TRUE(Spawned()[0]);
  EXPECT_FALSE(Spawned()[1]);
}

TEST_F(CatalogTest, OnlyASidewaysDragThatEndsInTheWorldSpawns) {
  const Vec2 tile = FindTile("Crate");
  // Sideways, but 150 pixels on it still ends over the panel, so nothing may spawn.
  Drag(tile, tile + Vec2(150, 0));
  Frames(30);
  SetFinger(0, tile, true);
  // The finger first goes 60 pixels straight down, and that settles the gesture: moving on into
  // the world must not turn it into a spawn. The frames come before each move so that the touch
  // itself is seen first.
  for (Vec2 point : {tile - Vec2(0, 60), kInTheWorld}) {
    Frames(2);
    SetFinger(0, point, true);
  }
  Frames(2);
  EXPECT_FALSE(ShowsOutline());
  SetFinger(0, kInTheWorld, false);
  Frames(30);
  EXPECT_TRUE(Spawned().empty());

  SetFinger(0, tile, true);
  Frames(2);
  SetFinger(0, kInTheWorld, true);
  Frames(2);
  EXPECT_TRUE(ShowsOutline());
  SetFinger(0, kInTheWorld, false);
  Frames(2);
  EXPECT_FALSE(ShowsOutline());
  ASSERT_EQ(Spawned().size(), 1u);
  EXPECT_EQ(Spawned()[0]->Name(), "Crate");
  // Time runs here, so the crate may have fallen a little since its release; hence 5 pixels of
  // tolerance, not 2.
  EXPECT_LT(Distance(ToScreen(Spawned()[0]->Position()), kInTheWorld), 5);
}

TEST_F(CatalogTest, TheSearchFindsItemsOfOtherPagesAndFiresNoHotKey) {
  AddModItem("Cratelet", [](Ref<GameObject>) {});  // on no page at all
  Panel().Populate();
  // `Populate` renews the items and this call builds their tiles; the search needs both to show
  // the new item.
  Panel().CreateItemButtons();
  Click("Search");
  TypeText("CRAT");
  // While the search box has the focus these keys belong to the typing, so they must neither spawn
  // nor pause.
  TapAction("spawnRight");
  TapAction("time");
  EXPECT_TRUE(Shows("Crate tile") && Shows("Cratelet tile"));
  EXPECT_FALSE(Shows("Axe tile"));
  EXPECT_TRUE(Spawned().empty());
  EXPECT_FALSE(Global::main->Paused());

  // Escape only leaves the search box: the pause menu stays shut, and the same spawn key works
  // again.
  TapKey(Key::Escape);
  Frames(2);
  EXPECT_FALSE(Global::main->GetPausedMenu());
  TapAction("spawnRight");
  EXPECT_EQ(Spawned().size(), 1u);
}

TEST_F(CatalogTest, AGroupFoldsAndASearchLooksInsideIt) {
  const auto group = MakeAsset<Group>();
  group->Name = "Boxes";
  group->Category = Panel().LocalCategory;
  Panel().Catalog->Groups.push_back(group);
  Panel().GetSpawnable("Crate")->Group = group;
  Panel().GetSpawnable("Crate")->Category = group->Category;
  // The panel is built along with the scene, so reopening it brings in the new group.
  OpenScene("Sandbox");
  Frames(2);

  Click("Local page");
  // The check comes before the click: the first pass sees the group folded and opens it, the
  // second sees it open and folds it again. The search below therefore has to look inside a folded
  // group.
  for (const bool unfolded : {false, true}) {
    EXPECT_EQ(Shows("Crate tile"), unfolded);
    Click("Boxes");
    Frames();
  }
  Click("Melee page");
  EXPECT_FALSE(Shows("Boxes"));
  Panel().SetFilter("cratelocal");
  EXPECT_TRUE(Shows("Crate tile"));
}

TEST_F(CatalogTest, FurtherCategoriesDropDownInRowsOfTen) {
  // Eleven pages, "0" to "10", are one more than a row holds: "0" to "9" share the first row and
  // "10" begins the second.
  for (int i = 0; i < 11; ++i) {
    const auto page = Panel().Catalog->Categories.emplace_back(MakeAsset<Category>());
    page->name = std::to_string(i);
    page->Icon = Panel().LocalCategory->Icon;
  }
  OpenScene("Sandbox");
  Frames(2);
  EXPECT_FALSE(Shows("0 page"));
  Click("More categories");
  EXPECT_EQ(WidgetCentre("9 page").y, WidgetCentre("0 page").y);
  EXPECT_LT(WidgetCentre("10 page").y, WidgetCentre("9 page").y);
  Click("10 page");
  EXPECT_EQ(Panel().SelectedCategory()->name, "10");
}

TEST_F(CatalogTest, TheEyedropperPicksTheItemAndPageOfWhatIsUnderThePointer) {
  const auto crate = SpawnItem("Crate", {2, 0.5f});
  // Lets the crate come to rest, since the pointer is then sent to where it stands at that moment.
  RunFor(0.5f);
  MoveMouse(ToScreen(crate->Position()));
  Frames(3);
  TapAction("eyedrop");
  EXPECT_EQ(Panel().SelectedItem->name, "Crate");
  EXPECT_EQ(Panel().SelectedCategory()->name, "Misc.");
}

TEST_F(CatalogTest, ItFoldsSlidesHidesAndKeepsItsWidth) {
  const RectTransform& frame = *Panel().ResizableUIElementHandle->ToResize;
  const auto edge = [&] { return frame.ScreenBounds().max.x; };
  const float start = edge();
  // The grip lies at the right edge, so the drag begins one pixel inside it and moves it by 100.
  Drag({start - 1, 100}, {start + 99, 100});
  EXPECT_NEAR(edge(), start + 100, 1);
  EXPECT_EQ(UserPreferenceManager::Current().ToyboxSizeOffset, frame.Width());

  // The first pass puts the panel's edge at 0 and the second brings it back to the widened place,
  // not to the original one. The waits outlast the movement, which is shorter for the key below
  // than for the button.
  for (const float expected : {0.f, start + 100}) {
    Click("Slide");
    RunFor(1.1f);
    EXPECT_NEAR(edge(), expected, 1);
  }
  for (const float expected : {0.f, start + 100}) {
    TapAction("toybox");
    RunFor(0.3f);
    EXPECT_NEAR(edge(), expected, 1);
  }
  TapAction("toggleUi");
  EXPECT_FALSE(Shows("Search"));

  OpenScene("Sandbox");
  Frames(2);
  // Looked up afresh, because `frame` and `edge` belong to the panel of the scene before.
  EXPECT_NEAR(Panel().ResizableUIElementHandle->ToResize->ScreenBounds().max.x, start + 100, 1);
}

TEST_F(CatalogTest, ItsTextsFollowTheLanguage) {
  Click("Melee page");
  UserPreferenceManager::Current().Language = static_cast<decltype(Preferences::Language)>(3);
  // Writing the setting tells nobody, so the event is raised by hand with the member that changed.
  UserPreferenceManager::OnSettingsChangedEvent()(*TypeOf<Preferences>().FindMember("Language"));
  Frames(2);
  EXPECT_FALSE(Shows("Axe") || Shows("Melee"));
  EXPECT_TRUE(Shows("Axe tile"));
}

// A name too long for one line of a tile takes two, in every language, rather than losing its end: the end
// is often all that tells two items apart, as the channel swappers are told apart by their colours.
TEST_F(CatalogTest, EveryTileShowsItsWholeName) {
  for (int language = 0; language < 6; ++language) {
    UserPreferenceManager::Current().Language = static_cast<decltype(Preferences::Language)>(language);
    UserPreferenceManager::OnSettingsChangedEvent()(*TypeOf<Preferences>().FindMember("Language"));
    for (const char* page : {"Entities page", "Melee page", "Firearms page", "Explosives page",
                             "Vehicles page", "Machinery page", "Biohazard page", "Misc. page"}) {
      Click(page);
      Frames(2);
      for (const Ref<ItemButtonBehaviour> tile : FindComponents<ItemButtonBehaviour>()) {
        Text& label = *tile->Label;
        // A label may shrink to its smallest font before it overflows. Measuring at full size in a
        // box widened by 1 / `shrunk`, then scaling the height back, gives the height at that
        // smallest size. With fonts of 8 and 16, `shrunk` is 0.5: a box 60 wide is measured as
        // 120, and a height of 40 counts as 20.
        const float shrunk = label.Style().minFontSize / label.Style().fontSize;
        const Vec2 box = label.Rect().Area().Size();
        EXPECT_LE(label.PreferredHeight(box.x / shrunk) * shrunk, box.y + 0.5f)
            << language << ": " << label.PlainText();
      }
    }
  }
}

TEST_F(CatalogTest, AModChangesItsItemAndItsFaultsStayItsOwn) {
  Ref<GameObject> extra;
  // The name is already taken, so this item is refused with the conflict error and the game's own
  // Crate stays without a mod.
  AddModItem("Crate", [](Ref<GameObject>) {});
  AddModItem("Bad crate", [&](Ref<GameObject> root) {
    EXPECT_EQ(ModAPI::Metadata(), mod);
    extra = CreateObject("Extra", root);
    // The object has to be gone a frame later, although the callback throws right after marking
    // it.
    extra->AddComponent<RemoveWhenModded>();
    throw std::runtime_error("oops");
  });
  Panel().Populate();
  ExpectLoggedError("Spawnable name conflict!");
  ExpectLoggedError("Error applying mod Mod");
  EXPECT_FALSE(Panel().GetModOfSpawnable(Panel().GetSpawnable("Crate")));

  int spawns = 0;
  ModAPI::OnItemSpawned().Add(CatalogBehaviour::Main, [&] { ++spawns; });
  SpawnItem("Bad crate", {0, 2});
  Frames();
  ExpectLoggedError("Mod caused an error\noops");
  EXPECT_FALSE(extra);
  // The mod's metadata is current only while its code runs, and a callback that throws must not
  // leave it set.
  EXPECT_FALSE(ModAPI::metaDataIsValid);

  mod->Active = false;
  SpawnItem("Bad crate", {3, 2});
  // Both spawns are announced: the one whose callback threw and the one made with the mod switched
  // off.
  EXPECT_EQ(spawns, 2);
}

TEST_F(CatalogTest, AContraptionShowsItsOutlineWhileTheKeyIsHeldAndIsOneUndo) {
  const std::vector items{SpawnItem("Crate", {-1, 1}), SpawnItem("Brick", {1, 1})};
  Frames(2);
  const auto saved = std::make_shared<ContraptionMetaData>();
  saved->DisplayName = "Pair";
  saved->PathToOutlineFile = DataFolder() / "Pair.outline";
  // Decimal commas are part of the format. The first two numbers are the place, here 1.5 and 2.25;
  // as the left key mirrors the contraption, the outline is expected at -1.5 and 2.25 from the
  // pointer.
  WriteFile(saved->PathToOutlineFile, "1.26.6\n1,5 2,25 1 1 0\n");
  Panel().SelectedContraptionMetaData = saved;
  Panel().SetContraption(
      std::make_shared<Contraption>(Contraption{ObjectStateConverter::Convert(items, {0, 0})}));

  SetAction("spawnLeft", true);
  Frames(3);
  // A short press shows no outline; it appears only once the key has been held a little longer.
  EXPECT_FALSE(ShowsOutline());
  RunFor(0.1f);
  ASSERT_TRUE(ShowsOutline());
  EXPECT_LT(Distance(Panel().SpawnableOutline->object->Child(0)->Position(),
                     Global::main->MousePosition + Vec2(-1.5f, 2.25f)),
            0.01f);
  SetAction("spawnLeft", false);
  Frames(2);
  // Two objects come from `SpawnItem` and two from the contraption. One undo takes back entries 2
  // and 3 together.
  ASSERT_EQ(Spawned().size(), 4u);
  TapAction("undo");
  EXPECT_FALSE(Spawned()[2] || Spawned()[3]);

  EXPECT_FALSE(ContraptionOutlineSerialiser::LoadOutlineFromString("1.26.6\n1 2 3 4\n"));
  ExpectLoggedError("Malformed at line 2. Expected at least 5 segments, got 4");
}

TEST_F(CatalogTest, AContraptionThatLacksAModAsksFirstAndDropsNothing) {
  const Vec2 tile = FindTile("Crate");
  const auto button = FindObject("Crate tile")->GetComponent<ItemButtonBehaviour>();
  const auto saved = std::make_shared<ContraptionMetaData>();
  saved->RequiredMods = {{"Tanks", "", "Ann-Tanks-local"}};
  // The space and the semicolon in the folder's name check that the path reaches the link opener
  // whole.
  saved->PathToDataFile = DataFolder() / "A; b" / "Tank.dolm";
  std::filesystem::create_directories(saved->PathToDataFile.parent_path());
  // A valid file with no objects in it is enough for the contraption to be selected.
  WriteFile(saved->PathToDataFile, EncodeContraption({}));
  // The tile still stands for the crate, so its item is cleared before it is given the
  // contraption.
  button->Item = nullptr;
  button->SetUp(saved);

  Drag(tile, kInTheWorld);
  EXPECT_TRUE(Spawned().empty());
  Click("Select anyway");
  Frames(2);
  EXPECT_TRUE(Panel().SelectedContraption && !Panel().SelectedItem);

  Click("Info");
  Frames(3);
  Click("Open in Explorer");
  EXPECT_THAT(OpenedLinks(), ElementsAre(saved->PathToDataFile.parent_path().string()));
}

TEST_F(CatalogTest, TheClearButtonsAskFirstAndRemoveOnlyTheirOwn) {
  const auto chest = SpawnItem("Chest", {0, 1});
  // Counted with the chest but without the vase. Getting the same number after the clearing means
  // that the vase's pieces went and nothing else did.
  const size_t bodies = FindComponents<PhysicalBehaviour>().size();
  const auto vase = SpawnItem("Vase", {3, 1});
  Frames(3);
  vase->GetComponent<DestroyableBehaviour>()->Break({0, 0});
  Frames(3);
  Answer("Clear mess", "Cancel");
  EXPECT_TRUE(FindComponent<DebrisComponent>());
  Answer("Clear mess", "Clear");
  EXPECT_EQ(FindComponents<PhysicalBehaviour>().size(), bodies);

  Answer("Clear scene", "Clear");
  // Undo after a clearing must cope with an item that is already gone, and it adds no notification
  // to the two expected below.
  TapAction("undo");
  EXPECT_FALSE(chest);
  EXPECT_THAT(TakeLog().notifications, ElementsAre("Cleared debris", "Cleared room"));
  const auto crate = SpawnItem("Crate", {0, 1});
  // Without a floor the crate would have dropped far below 0 in two seconds.
  RunFor(2);
  EXPECT_GT(crate->Position().y, 0) << "the floor is back";
}

TEST_F(CatalogTest, TheIndicatorsFollowTimeAndTheFrameRate) {
  UserPreferenceManager::Current().ShowFramerate = true;
  Click("Slow motion");
  RunFor(2);
  EXPECT_TRUE(Shows("20%"));
  // The measured rate can round either way, so both readings pass.
  EXPECT_TRUE(Shows("60 fps") || Shows("61 fps"));
  Click("Stop time");
  RunFor(2);
  EXPECT_TRUE(Shows("0%"));
  Click("Stop time");
  Click("Slow motion");
  RunFor(2);
  // At normal speed the indicator is not merely blank: its object no longer exists.
  EXPECT_FALSE(FindObject("Time scale"));
}

TEST_F(CatalogTest, TheHelpNamesTheBoundKeysAndItsLinkOpensTheGameFolder) {
  TapKey(Key::F1);
  Frames(2);
  const auto keys = FindObject("Keys")->GetComponent<Text>();
  EXPECT_THAT(keys->PlainText(), testing::HasSubstr("Tab folds"));
  // Screen y grows upwards, so `min` is the lower left corner and the offset lands on the last
  // line of the text, where the link is.
  ClickAt(keys->Rect().ScreenBounds().min + Vec2(30, 12));
  EXPECT_EQ(OpenedLinks().size(), 1u);
}

TEST_F(CatalogTest, AHintNamesItsKeyAndIsNotShownAgainOnceFollowed) {
  EXPECT_TRUE(Shows("Drag an item out of the catalog, or press E to place it"));
  TapAction("spawnRight");
  // The hint that was followed must stay away in a new scene too, where the next one takes its
  // place.
  OpenScene("Sandbox");
  Frames(3);
  EXPECT_FALSE(FindObject("Hint Spawn"));
  EXPECT_TRUE(FindObject("Hint Drag"));
}

TEST_F(CatalogTest, TheFirstHintEndsWhenAFingerDragsAnItemOut) {
  const Vec2 tile = FindTile("Crate");
  SetFinger(0, tile, true);
  Frames(2);
  SetFinger(0, kInTheWorld, true);
  Frames(2);
  // Dragging alone does not end the hint; it goes once the finger lets go and the crate has
  // spawned.
  EXPECT_TRUE(FindObject("Hint Spawn"));
  SetFinger(0, kInTheWorld, false);
  Frames(3);
  ASSERT_EQ(Spawned().size(), 1u);
  EXPECT_FALSE(FindObject("Hint Spawn"));
  EXPECT_TRUE(FindObject("Hint Drag"));
}

// A screen size in pixels and the canvas scale expected for it.
struct ScreenShape {
  int width, height;
  float pixelsToTheUnit;
};

class CatalogOnScreenTest : public EngineTest, public testing::WithParamInterface<ScreenShape> {
 protected:
  // The size has to be known before the engine starts. `GetParam` is static and its value is set
  // before the fixture is built, so it can be used in the initialiser of the base.
  CatalogOnScreenTest()
      : EngineTest(
            {.start = playtest::Start::Sandbox, .width = GetParam().width, .height = GetParam().height}) {}
};

// An upright phone gets an interface as large as a monitor's, and a panel that leaves the tool bar clear.
TEST_P(CatalogOnScreenTest, FitsTheScreenWithoutCoveringTheToolBar) {
  const auto [width, height, scale] = GetParam();
  CatalogBehaviour& catalog = *CatalogBehaviour::Main;
  EXPECT_NEAR(catalog.object->GetComponentInParent<Canvas>()->ScaleFactor(), scale, 0.001f);
  const float catalogRight = catalog.ResizableUIElementHandle->ToResize->ScreenBounds().max.x;
  const auto widgets = ui::VisibleWidgets();
  const auto pause = std::ranges::find(widgets, "Stop time", &ui::VisibleWidget::name);
  // Has to stop the test here, as the next line dereferences the iterator.
  ASSERT_NE(pause, widgets.end());
  EXPECT_LT(catalogRight, pause->bounds.min.x);
}

// The scale follows the shorter side over 1080, whichever way the screen is turned: 720 / 1080 is
// 2/3 for both the small monitor and the small phone, 2160 / 1080 is 2, and 1080 / 1080 is 1.
INSTANTIATE_TEST_SUITE_P(Shapes, CatalogOnScreenTest,
                         testing::Values(ScreenShape{1280, 720, 2 / 3.0f}, ScreenShape{3840, 2160, 2},
                                         ScreenShape{720, 1600, 2 / 3.0f}, ScreenShape{1080, 2400, 1}));

}  // namespace
}  // namespace game
