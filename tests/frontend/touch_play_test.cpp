#include <algorithm>

#include "core/global.h"
#include "core/physical/physical_behaviour.h"
#include "engine/physics/rigidbody.h"
#include "engine/platform/window.h"
#include "engine/render/camera.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/image.h"
#include "engine/ui/interface.h"
#include "engine/ui/layout/grid_layout.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "frontend/localization/localization.h"
#include "frontend/settings/preference_extensions.h"
#include "frontend/settings/preferences.h"
#include "frontend/shell/menu_controller.h"
#include "interaction/catalog/catalog_behaviour.h"
#include "interaction/catalog/item_button.h"
#include "interaction/context_menu/context_menu.h"
#include "interaction/dialogs/dialog_box.h"
#include "interaction/dialogs/notifications.h"
#include "interaction/selection/selection_controller.h"
#include "interaction/tools/bar/tool_bar.h"
#include "interaction/widgets/hints.h"
#include "interaction/widgets/resize_handle.h"
#include "machines/signals/signal_tally.h"
#include "support/engine_test.h"
#include "weapons/firearms/firearm.h"
#include "world/environment/environment_settings_controller.h"
#include "world/mapeditor/map_editor_global.h"
#include "world/mapeditor/map_editor_selection.h"

namespace game {
namespace {

/// A phone held upright, played with one finger and nothing else.
class TouchPlayTest : public EngineTest {
 protected:
  explicit TouchPlayTest(playtest::Start start = playtest::Start::Sandbox)
      : EngineTest({.start = start, .width = 1080, .height = 2400}) {
    Frames(2);
  }

  void Press(Vec2 at, int frames = 3) {
    SetFinger(0, at, true);
    Frames(frames);
  }
  void Lift(Vec2 at) {
    SetFinger(0, at, false);
    Frames(3);
  }
  void Touch(Vec2 at) {
    Press(at);
    Lift(at);
  }
  void OpenMenuOnACrate() {
    const Ref<GameObject> crate = SpawnItem("Crate", {3, 2});
    RunFor(1);
    DoubleTap(ToScreen(crate->Position()));
  }
  /// Opens the context menu on what lies there.
  void DoubleTap(Vec2 at) {
    Touch(at);
    Touch(at);
  }
  void Slide(Vec2 from, Vec2 to) {
    Press(from, 2);
    constexpr int kSteps = 12;
    for (int step = 1; step <= kSteps; ++step) Press(Lerp(from, to, step / float(kSteps)), 1);
    Lift(to);
  }

  static const ui::VisibleWidget* Find(std::string_view textOrName) {
    static std::vector<ui::VisibleWidget> widgets;
    widgets = ui::VisibleWidgets();
    const auto found = std::ranges::find_if(widgets, [&](const ui::VisibleWidget& widget) {
      return widget.text == textOrName || widget.name == textOrName;
    });
    return found == widgets.end() ? nullptr : &*found;
  }
  /// The hint on show, which must lie wholly beside the catalog and inside the screen.
  static std::string Hint() {
    const float catalogRight =
        CatalogBehaviour::Main->ResizableUIElementHandle->ToResize->ScreenBounds().max.x;
    for (const ui::VisibleWidget& widget : ui::VisibleWidgets()) {
      if (!widget.object->GetComponentInParent<DisableWhenControlTrigger>()) continue;
      EXPECT_GT(widget.bounds.min.x, catalogRight) << widget.text;
      EXPECT_LE(widget.bounds.max.x, 1080) << widget.text;
      return widget.text;
    }
    return "";
  }
  static float CatalogRight() {
    return CatalogBehaviour::Main->ResizableUIElementHandle->ToResize->ScreenBounds().max.x;
  }
  /// Of the widgets on show whose names end so, each with its bounds.
  static std::vector<ui::VisibleWidget> Named(std::string_view ending) {
    std::vector<ui::VisibleWidget> found;
    for (const ui::VisibleWidget& widget : ui::VisibleWidgets())
      if (widget.name.ends_with(ending)) found.push_back(widget);
    return found;
  }
  /// Whether a finger has room on it: about a centimetre on a phone of this size.
  /// The entries of the context menu on show.
  static std::vector<ui::VisibleWidget> MenuRows() {
    std::vector<ui::VisibleWidget> rows;
    for (const ui::VisibleWidget& widget : ui::VisibleWidgets())
      if (widget.object->GetComponent<Button>() &&
          widget.object->GetComponentInParent<ContextMenuBehaviour>())
        rows.push_back(widget);
    return rows;
  }
  static Ref<GameObject> Part(Ref<GameObject> root, std::string_view name) {
    for (const Ref<GameObject> part : root->Subtree())
      if (part->Name() == name) return part;
    return nullptr;
  }
  static void ExpectFingerSized(const ui::VisibleWidget& widget) {
    EXPECT_GE(widget.bounds.Size().x, 48) << widget.name;
    EXPECT_GE(widget.bounds.Size().y, 48) << widget.name;
    EXPECT_FALSE(widget.covered) << widget.name;
  }
};

/// The same phone from the game's first screen, the way a player comes to the sandbox and the map editor.
class TouchFromTheMenuTest : public TouchPlayTest {
 protected:
  TouchFromTheMenuTest() : TouchPlayTest(playtest::Start::Menu) {}
};

// Every step of the tutorial can be done by touch, and each says how without naming a key.
TEST_F(TouchPlayTest, TheFirstStepsAreDoneByTouchAloneAndFitAnUprightPhone) {
  Touch(WidgetCentre("Heading"));
  EXPECT_EQ(Hint(), "Drag an item out of the catalog into the world");

  const Vec2 tile = WidgetCentre("Human tile");
  Slide(tile, {760, tile.y - 60});
  const std::vector<Ref<GameObject>> spawned = CatalogBehaviour::SpawnedObjects();
  ASSERT_EQ(spawned.size(), 1u);
  EXPECT_EQ(Hint(), "Grab something and throw it");

  RunFor(2);
  const Ref<GameObject> human = spawned[0];
  const auto parts = human->Subtree();
  const Ref<GameObject> chest = *std::ranges::find(parts, std::string_view("UpperBody"),
                                                   [](Ref<GameObject> part) { return part->Name(); });
  const Vec2 body = ToScreen(chest->Position());
  Slide(body, body + Vec2(60, 200));
  EXPECT_EQ(Hint(), "Right-click or double-tap something for more");

  RunFor(1);
  const Vec2 again = ToScreen(chest->Position());
  DoubleTap(again);
  ASSERT_TRUE(Find("Activate"));
  EXPECT_EQ(Hint(), "Double-tap something and choose Activate to use it");

  Touch(WidgetCentre("Activate"));
  EXPECT_EQ(Hint(), "Tap the arrow at the top to take back what you placed last");

  Touch(WidgetCentre("Undo"));
  EXPECT_FALSE(human);
  EXPECT_EQ(Hint(), "");
}

// The states that are on show under the bar, where an upright phone's catalog leaves them in sight.
TEST_F(TouchPlayTest, TheStatesThatAreOnShowClearOfTheCatalog) {
  for (const std::string_view button : {"Slow motion", "Detail view", "Thermal view"})
    Touch(WidgetCentre(button));
  RunFor(2);
  const float catalogRight = CatalogBehaviour::Main->ResizableUIElementHandle->ToResize->ScreenBounds().max.x;
  for (const std::string_view shown : {"20%", "Detail view", "Thermal vision"}) {
    const auto widgets = ui::VisibleWidgets();
    const auto found = std::ranges::find(widgets, shown, &ui::VisibleWidget::text);
    ASSERT_NE(found, widgets.end()) << shown;
    EXPECT_FALSE(found->covered) << shown;
    EXPECT_GT(found->bounds.min.x, catalogRight) << shown;
  }

  // The name of what the view follows stands clear of the bar, which takes the top of an upright screen.
  OpenMenuOnACrate();
  Touch(WidgetCentre("Follow"));
  RunFor(0.5f);
  ASSERT_TRUE(Find("Names"));
  const ui::VisibleWidget name = *Find("Names");
  EXPECT_EQ(name.text, "Crate");
  for (const std::string_view button : {"Stop time", "Slow motion", "Environment", "Undo", "Open menu"})
    EXPECT_FALSE(name.bounds.Intersects(Find(button)->bounds)) << button;
}

// The notice that greets a player names no key when the game came there by touch, and what it says works.
TEST_F(TouchFromTheMenuTest, TheFirstNoticeSaysHowToOpenTheControlsByTouch) {
  TakeLog();
  Touch(WidgetCentre("Quick start"));
  RunFor(0.5f);
  const std::vector<std::string> shown = TakeLog().notifications;
  EXPECT_THAT(shown,
              testing::Contains("Tap the menu at the top and choose <b><color=#f2c744>Controls</color></b> "
                                "to see the controls"));
  EXPECT_THAT(shown, testing::Each(testing::Not(testing::HasSubstr("F1"))));

  Touch(WidgetCentre("Open menu"));
  Touch(WidgetCentre("Controls"));
  RunFor(0.5f);
  EXPECT_EQ(MenuController::main->CurrentPage()->Name(), "Controls");
  // The page tells of the gestures, where a mouse is told of keys.
  const std::vector<ui::VisibleWidget> widgets = ui::VisibleWidgets();
  EXPECT_TRUE(std::ranges::any_of(widgets, [](const ui::VisibleWidget& widget) {
    return widget.text.starts_with("One finger drags things");
  }));
  EXPECT_TRUE(std::ranges::none_of(widgets, [](const ui::VisibleWidget& widget) {
    return widget.text.find("folds the catalog") != std::string::npos;
  }));
  // The list's first rows, which show whole, have a key and its clearing button a fingertip in size.
  for (const std::string_view control : {"Binding", "Unbind"}) {
    const std::vector<ui::VisibleWidget> shown = Named(control);
    ASSERT_GE(shown.size(), 5u) << control;
    for (int row = 0; row < 5; ++row) ExpectFingerSized(shown[row]);
  }
}

// The controls of the other pages of the main menu, the mods' search field among them, take a finger upright.
TEST_F(TouchFromTheMenuTest, TheControlsOfTheMenusPagesTakeAFinger) {
  for (const auto& [page, controls] : {std::pair<std::string_view, std::vector<std::string_view>>{
                                           "Mods", {"Search", "All off", "All on", "Back"}},
                                       {"About", {"Folder", "Report", "Touch", "Back"}}}) {
    Touch(WidgetCentre(page));
    RunFor(0.3f);
    for (const std::string_view control : controls) {
      ASSERT_TRUE(Find(control)) << page << ": " << control;
      ExpectFingerSized(*Find(control));
    }
    Touch(WidgetCentre("Back"));
    RunFor(0.3f);
  }
}

// The game's own help speaks of fingers to a player who came by touch.
TEST_F(TouchFromTheMenuTest, HowToPlaySaysHowToPlayByTouch) {
  Touch(WidgetCentre("About"));
  Touch(WidgetCentre("How to play"));
  Frames(2);
  const Ref<DialogBox> dialog = FindComponent<DialogBox>();
  ASSERT_TRUE(dialog);
  EXPECT_THAT(dialog->Title, testing::HasSubstr("double-tap"));
  EXPECT_THAT(dialog->Title, testing::Not(testing::HasSubstr("mouse")));
}

// Upright, the list of maps stands under its picture across the page, with every entry and button a
// fingertip.
TEST_F(TouchFromTheMenuTest, TheListOfMapsTakesTheWidthOfAnUprightPhone) {
  Touch(WidgetCentre("Play"));
  RunFor(0.5f);
  const std::vector<ui::VisibleWidget> maps = Named("Map entry");
  ASSERT_GE(maps.size(), 5u);
  const Ref<GameObject> list = maps[0].object->Parent();
  const Ref<GameObject> picture = Part(list->Root(), "Preview");
  ASSERT_TRUE(picture);
  const Bounds pictured = RectTransform::Of(*picture).ScreenBounds();
  for (const ui::VisibleWidget& entry : maps) {
    ExpectFingerSized(entry);
    EXPECT_GT(entry.bounds.Size().x, 1080 * 0.8f);
    EXPECT_LT(entry.bounds.max.y, pictured.min.y);
  }
  Touch(maps[1].bounds.Centre());
  for (const std::string_view button : {"Back", "Enter"}) {
    ASSERT_TRUE(Find(button)) << button;
    ExpectFingerSized(*Find(button));
  }
}

// A finger has no right button: in the map editor, as in the sandbox, a double tap opens the menu, also where
// the first tap put the manipulator's handles over what it selected.
TEST_F(TouchFromTheMenuTest, ADoubleTapOpensTheMapEditorsMenuOnWhatItTouched) {
  Touch(WidgetCentre("Map editor"));
  RunFor(0.5f);
  const auto pillar =
      std::ranges::find(MapEditorSelectable::Selectables(), std::string_view("Pillar"),
                        [](MapEditorSelectable* selectable) { return selectable->object->Name(); });
  ASSERT_NE(pillar, MapEditorSelectable::Selectables().end());
  const Ref<GameObject> object = (*pillar)->object;
  const Vec2 at = ToScreen(object->Position());

  Touch(at);
  EXPECT_TRUE(MapEditorSelectionManager::Instance->IsSelected(*pillar));
  EXPECT_FALSE(Find("Delete"));
  RunFor(0.5f);
  Touch(at);
  EXPECT_FALSE(Find("Delete")) << "two taps far apart in time are no double tap";

  Touch(at);
  ASSERT_TRUE(Find("Delete"));
  Touch(WidgetCentre("Delete"));
  Frames(2);
  EXPECT_FALSE(object);
}

// Upright, the map editor's view starts with the whole map in it, beside the catalog rather than under it.
// With no wheel or middle button, a finger on its ground pans the view and two pinch it, while a finger that
// starts on the catalog leaves the view be.
TEST_F(TouchFromTheMenuTest, OneFingerPansTheMapEditorsViewAndTwoZoomIt) {
  Touch(WidgetCentre("Map editor"));
  RunFor(0.5f);
  const Camera& camera = *MapEditorGlobal::Instance->Camera;
  const MapBounds& map = MapEditorGlobal::Instance->MapProperties.MapBounds;
  const float catalogRight = RectTransform::Of(*MapEditorGlobal::Instance->Catalog).ScreenBounds().max.x;
  EXPECT_GT(camera.WorldToScreen(map.GetMinInUnits()).x, catalogRight) << "the map's left side shows";
  EXPECT_LT(camera.WorldToScreen(map.GetMaxInUnits()).x, 1080) << "and so does its right side";
  const Vec2 start = camera.object->Position();
  const float size = camera.orthographicSize;
  const Vec2 ground{800, 1400};
  const Vec2 grabbed = camera.ScreenToWorld(ground);
  Slide(ground, ground - Vec2(300, 0));
  EXPECT_GT(camera.object->Position().x, start.x + 1);
  EXPECT_NEAR(camera.ScreenToWorld(ground - Vec2(300, 0)).x, grabbed.x, 0.1f)
      << "the ground stays under the finger";

  const Vec2 panned = camera.object->Position();
  Slide({100, 1800}, {600, 1800});
  EXPECT_EQ(camera.object->Position(), panned);

  SetFinger(0, {700, 900}, true);
  SetFinger(1, {700, 1900}, true);
  Frames(2);
  for (int step = 1; step <= 10; ++step) {
    SetFinger(0, {700, 900 + 30.f * step}, true);
    SetFinger(1, {700, 1900 - 30.f * step}, true);
    Frames();
  }
  SetFinger(1, {700, 1600}, false);
  SetFinger(0, {700, 1200}, false);
  Frames(3);
  EXPECT_GT(camera.orthographicSize, size * 1.5f) << "fingers that close zoom out";
}

// Upright, the catalog's narrow panel keeps every control the size of a fingertip: the category buttons wrap,
// a saved contraption's buttons stand clear of each other and of its picture, on a tile that the items' tiles
// do not grow to, and the tab that folds the panel is not the resize handle's where the two meet.
TEST_F(TouchPlayTest, EveryControlOfTheCatalogTakesAFinger) {
  ASSERT_TRUE(Find("Human tile"));
  const Bounds human = Find("Human tile")->bounds;
  const std::vector<ui::VisibleWidget> pages = Named(" page");
  ASSERT_EQ(pages.size(), 9u);
  for (const ui::VisibleWidget& page : pages) {
    ExpectFingerSized(page);
    EXPECT_LE(page.bounds.max.x, CatalogRight()) << page.name;
  }

  OpenMenuOnACrate();
  Touch(WidgetCentre("Save"));
  TypeText("Box");
  Frames(2);
  Touch(WidgetCentre("Main dialog button"));
  Touch(WidgetCentre("Local page"));
  std::vector<ui::VisibleWidget> buttons;
  for (const std::string_view name : {"Info", "Publish", "Remove"}) {
    const ui::VisibleWidget* button = Find(name);
    ASSERT_TRUE(button) << name;
    ExpectFingerSized(*button);
    for (const ui::VisibleWidget& other : buttons)
      EXPECT_FALSE(button->bounds.Intersects(other.bounds)) << name;
    buttons.push_back(*button);
  }
  ASSERT_TRUE(Find("Box tile"));
  const Ref<ItemButtonBehaviour> box = Find("Box tile")->object->GetComponent<ItemButtonBehaviour>();
  const Bounds picture = box->Picture->Rect().ScreenBounds();
  for (const ui::VisibleWidget& button : buttons)
    EXPECT_FALSE(button.bounds.Intersects(picture)) << button.name << " lies over the picture";
  Touch(WidgetCentre("Entities page"));
  ASSERT_TRUE(Find("Human tile"));
  EXPECT_EQ(Find("Human tile")->bounds.Size(), human.Size());
  Touch(WidgetCentre("Local page"));

  ASSERT_TRUE(Find("Handle"));
  const float handle = Find("Handle")->bounds.Centre().x;
  const ui::VisibleWidget* tab = Find("Slide");
  ASSERT_TRUE(tab);
  ExpectFingerSized(*tab);
  const float width = CatalogBehaviour::Main->ResizableUIElementHandle->ToResize->Width();
  Touch({handle, tab->bounds.Centre().y});
  RunFor(0.5f);
  EXPECT_LT(CatalogRight(), 1) << "the catalog folds away";
  EXPECT_EQ(CatalogBehaviour::Main->ResizableUIElementHandle->ToResize->Width(), width);
}

// Upright, the notifications that pile up at the bottom stand beside the open catalog, whose bottom row of
// buttons they would otherwise hide, and take their width back once it has folded away.
TEST_F(TouchPlayTest, TheNotificationsStandBesideTheOpenCatalog) {
  const auto cards = [] {
    std::vector<Bounds> found;
    for (const Ref<NotificationAnimationBehaviour> card : FindComponents<NotificationAnimationBehaviour>())
      found.push_back(RectTransform::Of(*card->object).ScreenBounds());
    return found;
  };
  for (const auto& [width, height] : {std::pair(1080, 2400), {720, 1600}}) {
    window::SetResolution(width, height);
    for (const std::string_view text :
         {"Cleared living", "Saved <b>Box</b>",
          "A notice long enough to need a few lines on the narrow part of a phone"})
      NotificationControllerBehaviour::Show(text);
    RunFor(0.5f);
    ASSERT_GE(cards().size(), 3u);
    std::vector<ui::VisibleWidget> controls;
    for (const ui::VisibleWidget& widget : ui::VisibleWidgets())
      if (widget.object->GetComponent<Selectable>() &&
          widget.object->GetComponentInParent<CatalogBehaviour>())
        controls.push_back(widget);
    ASSERT_TRUE(std::ranges::any_of(controls, [](const auto& control) { return control.name == "Scene"; }));
    for (const Bounds& card : cards()) {
      EXPECT_GT(card.min.x, CatalogRight()) << width << "x" << height;
      EXPECT_LE(card.max.x, width);
      for (const ui::VisibleWidget& control : controls)
        EXPECT_FALSE(card.Intersects(control.bounds)) << control.name << " at " << width << "x" << height;
    }
  }

  const float beside = cards().back().Size().x;
  Touch(WidgetCentre("Slide"));
  NotificationControllerBehaviour::Show(
      "A notice long enough to need a few lines on the narrow part of a phone");
  RunFor(0.5f);
  EXPECT_GT(cards().back().Size().x, beside * 1.2f) << "the folded catalog leaves them their width";
}

// The menu that a double tap opens near the bottom of the screen lies over the notifications there, which
// would otherwise hide its last rows.
TEST_F(TouchPlayTest, TheContextMenuLiesOverTheNotifications) {
  window::SetResolution(720, 1600);
  const Ref<GameObject> human = SpawnItem("Human", {4, 1});
  RunFor(1);
  for (int notice = 0; notice < 4; ++notice)
    NotificationControllerBehaviour::Show(
        "A notice long enough to need a few lines on the narrow part of a phone");
  DoubleTap(ToScreen(Part(human, "UpperBody")->Position()));
  ASSERT_TRUE(Find("Flat pose"));
  const std::vector<ui::VisibleWidget> drawn = ui::VisibleWidgets();  // from the bottom of the pile up
  int overlaps = 0;
  for (auto notice = drawn.begin(); notice != drawn.end(); ++notice) {
    if (!notice->object->GetComponentInParent<NotificationAnimationBehaviour>()) continue;
    for (auto row = drawn.begin(); row != drawn.end(); ++row) {
      if (!row->object->GetComponent<Button>() ||
          !row->object->GetComponentInParent<ContextMenuBehaviour>() ||
          !row->bounds.Intersects(notice->bounds))
        continue;
      ++overlaps;
      EXPECT_GT(row, notice) << row->name << " lies under a notice";
    }
  }
  EXPECT_GT(overlaps, 0) << "the menu reaches down to the notices";
}

// A phone turned upright after the catalog was widened lying down narrows it again, as it would lie over the
// bar at the top, and turned back gives it the width it had.
TEST_F(TouchPlayTest, TurningThePhoneUprightNarrowsTheCatalogClearOfTheBar) {
  const float upright = CatalogBehaviour::Main->ResizableUIElementHandle->ToResize->Width();
  window::SetResolution(2400, 1080);
  Frames(3);
  ASSERT_TRUE(Find("Handle"));
  const Vec2 handle = Find("Handle")->bounds.Centre() + Vec2(0, 300);
  Slide(handle, handle + Vec2(500, 0));
  const float lying = CatalogBehaviour::Main->ResizableUIElementHandle->ToResize->Width();
  ASSERT_GT(lying, upright * 1.3f);
  window::SetResolution(1080, 2400);
  Frames(3);
  EXPECT_EQ(CatalogBehaviour::Main->ResizableUIElementHandle->ToResize->Width(), upright);
  for (const std::string_view button : {"Stop time", "Slow motion", "Environment", "Undo", "Open menu"}) {
    ASSERT_TRUE(Find(button)) << button;
    EXPECT_FALSE(Find(button)->covered) << button;
  }
  window::SetResolution(2400, 1080);
  Frames(3);
  EXPECT_EQ(CatalogBehaviour::Main->ResizableUIElementHandle->ToResize->Width(), lying);
}

// Upright, the view starts as wide as the same phone's view lying down is tall, with the floor in sight above
// the controls at the bottom, so that a human is a figure in a room, neither a wall of the screen nor a speck
// under a sky of dark.
TEST_F(TouchPlayTest, TheViewStartsAsWideAsLyingDownItIsTallWithTheFloorInSight) {
  const Camera& camera = *Global::main->camera;
  EXPECT_NEAR(2 * camera.orthographicSize * camera.Aspect(), 2 * 5, 0.01f);

  const Ref<GameObject> crate = SpawnItem("Crate", {3, 2});
  RunFor(2);
  const Vec2 resting = ToScreen(crate->Position());
  EXPECT_GT(resting.x, CatalogRight());
  const ui::VisibleWidget* bottom = Find("Current tool");
  ASSERT_TRUE(bottom);
  EXPECT_GT(resting.y, bottom->bounds.max.y) << "above the controls at the bottom";
  EXPECT_LT(resting.y, 2400 / 3.f) << "the room, not the sky, fills the view";
}

// The rows of the menu that a double tap opens are each a fingertip tall on a phone of any size held either
// way, where a mouse has them closer, and the many offers of a large selection still fit the screen, so that
// none of them is out of reach.
TEST_F(TouchPlayTest, TheContextMenuTakesAFingerOnEveryShapeOfPhone) {
  const Ref<GameObject> human = SpawnItem("Human", {3, 2});
  // A person keeps its balance by chance; this one is held as it stands, for the taps to find its chest.
  for (const Ref<Rigidbody> limb : human->GetComponentsInChildren<Rigidbody>())
    limb->SetType(BodyType::Kinematic);
  RunFor(1);
  const Ref<GameObject> chest = Part(human, "UpperBody");
  for (const auto& [width, height] : {std::pair(1080, 2400), {720, 1600}, {2400, 1080}, {1600, 720}}) {
    window::SetResolution(width, height);
    RunFor(0.5f);
    const Vec2 at = ToScreen(chest->Position());
    DoubleTap(at);
    const std::vector<ui::VisibleWidget> rows = MenuRows();
    ASSERT_TRUE(Find("Flat pose")) << width << "x" << height;
    EXPECT_GE(rows.size(), 25u);
    const float fingertip = 60 * std::min(width, height) / 1080.f;
    for (const ui::VisibleWidget& row : rows) {
      EXPECT_GE(row.bounds.Size().y, fingertip) << row.name << " at " << width << "x" << height;
      EXPECT_TRUE(row.bounds.min.x >= 0 && row.bounds.max.x <= width && row.bounds.min.y >= 0 &&
                  row.bounds.max.y <= height)
          << row.name << " at " << width << "x" << height;
    }
    ContextMenuBehaviour::Instance->Hide();
  }

  const Ref<GameObject> car = SpawnItem("Car", {8, 2});
  const Ref<GameObject> rifle = SpawnItem("Assault rifle", {6, 1});
  RunFor(1);
  const std::vector<Ref<PhysicalBehaviour>> many{chest->GetComponent<PhysicalBehaviour>(),
                                                 car->GetComponent<PhysicalBehaviour>(),
                                                 rifle->GetComponent<PhysicalBehaviour>()};
  SelectionController::Main->Select(many);
  RunFor(0.5f);
  // A tap on a limb would choose its person alone.
  const Vec2 at = ToScreen(car->Position());
  DoubleTap(at);
  ASSERT_TRUE(Find("Break engine"));
  const Bounds menu = RectTransform::Of(*ContextMenuBehaviour::Instance->object).ScreenBounds();
  EXPECT_TRUE(menu.min.x >= -0.5f && menu.max.x <= 1600.5f && menu.min.y >= -0.5f && menu.max.y <= 720.5f);
}

// On an upright phone, an automatic rifle held under one finger fires while a second finger is held well away
// from it: a shot every 0.2 s at the widest, and none while the fingers are close.
TEST_F(TouchPlayTest, ASecondFingerFiresTheRifleThatTheFirstHolds) {
  for (const auto& [apart, fewest, most] : {std::tuple(800.f, 14, 16), {500.f, 0, 0}}) {
    const Ref<GameObject> rifle = SpawnItem("Assault rifle", {4, 3});
    rifle->GetComponent<Rigidbody>()->SetGravityScale(0);
    const Ref<FirearmBehaviour> gun = rifle->GetComponent<FirearmBehaviour>();
    const Ref<SignalTally> tally = rifle->AddComponent<SignalTally>();
    RunFor(0.5f);
    const Vec2 grip = ToScreen(rifle->Position());
    Press(grip);
    SetFinger(1, grip + Vec2(0, apart), true);
    int shots = 0;
    for (int frame = 0, last = gun->ShotIndex(), uses = tally->Uses(); frame < 3 * 60; ++frame) {
      Frames();
      // A use starts the count of a burst afresh.
      shots += tally->Uses() > uses ? gun->ShotIndex() : gun->ShotIndex() - last;
      last = gun->ShotIndex();
      uses = tally->Uses();
    }
    EXPECT_GE(shots, fewest) << apart;
    EXPECT_LE(shots, most) << apart;
    SetFinger(1, grip, false);
    Lift(grip);
    Destroy(rifle);
    Frames(2);
  }
}

// The panels that a player opens often while playing keep every control a fingertip in size: the environment
// panel's close button, the pause menu's quick settings, and the tabs, choices and sliders of the settings
// page, which an upright phone shows smaller.
TEST_F(TouchPlayTest, EveryControlOfThePanelsOnTheBarTakesAFinger) {
  Touch(WidgetCentre("Environment"));
  ASSERT_TRUE(Find("Floodlights"));
  ExpectFingerSized(*Find("Close"));
  Touch(WidgetCentre("Close"));
  EXPECT_FALSE(Find("Floodlights"));

  Touch(WidgetCentre("Open menu"));
  for (const std::string_view name : {"Celsius", "Fahrenheit", "Kelvin", "Slider"}) {
    ASSERT_TRUE(Find(name)) << name;
    ExpectFingerSized(*Find(name));
  }
  Touch(WidgetCentre("Settings"));
  for (const std::string_view name : {"General", "Background", "Discrete", "Dynamic", "Slider"}) {
    ASSERT_TRUE(Find(name)) << name;
    ExpectFingerSized(*Find(name));
  }
  const std::vector<ui::VisibleWidget> widgets = ui::VisibleWidgets();
  EXPECT_GE(std::ranges::count_if(widgets,
                                  [](const ui::VisibleWidget& widget) {
                                    if (widget.name != "Choice") return false;
                                    ExpectFingerSized(widget);
                                    return true;
                                  }),
            3);
}

// Upright, the environment panel narrows to stand beside the open catalog, whose tiles it would otherwise
// hide, with the words of its rows whole in every language. Beside a catalog widened past that room it
// folds the catalog away as it opens, and the catalog that comes out again closes it.
TEST_F(TouchPlayTest, TheEnvironmentPanelCoversNoControlBesideIt) {
  GameObject& panel = *EnvironmentSettingsController::Main->object;
  const auto expectClear = [&](std::string_view at) {
    const Bounds shown = RectTransform::Of(panel).ScreenBounds();
    int controls = 0;
    for (const ui::VisibleWidget& widget : ui::VisibleWidgets()) {
      if (!widget.object->GetComponent<Selectable>() ||
          widget.object->GetComponentInParent<EnvironmentSettingsController>())
        continue;
      ++controls;
      EXPECT_FALSE(shown.Intersects(widget.bounds)) << widget.name << " at " << at;
    }
    EXPECT_GT(controls, 10) << at;
  };
  for (const auto& [width, height] : {std::pair(1080, 2400), {720, 1600}}) {
    const std::string at = fmt::format("{}x{}", width, height);
    window::SetResolution(width, height);
    Frames(3);
    Touch(WidgetCentre("Environment"));
    ASSERT_TRUE(panel.IsActive()) << at;
    expectClear(at);
    for (int language = 0; language < kLanguageCount; ++language) {
      UserPreferenceManager::Current().Language = static_cast<Language>(language);
      UserPreferenceManager::OnSettingsChangedEvent()(PreferenceExtensions::GetField("Language"));
      Frames(2);
      for (const Ref<Text> label : panel.GetComponentsInChildren<Text>())
        EXPECT_LE(label->PreferredWidth(), label->Rect().Width()) << label->PlainText() << " at " << at;
    }
    UserPreferenceManager::Current().Language = Language::English;
    UserPreferenceManager::OnSettingsChangedEvent()(PreferenceExtensions::GetField("Language"));
    Touch(WidgetCentre("Close"));
    EXPECT_FALSE(panel.IsActive());
  }

  ASSERT_TRUE(Find("Handle"));
  const Vec2 handle = Find("Handle")->bounds.Centre() + Vec2(0, 300);
  const float narrowest = CatalogRight();
  Slide(handle, handle + Vec2(120, 0));
  const float widened = CatalogRight();
  ASSERT_GT(widened, narrowest + 100);
  Touch(WidgetCentre("Environment"));
  RunFor(0.5f);
  EXPECT_LT(CatalogRight(), 1) << "the catalog folds away";
  ASSERT_TRUE(panel.IsActive());
  expectClear("beside a wide catalog");

  Touch(WidgetCentre("Slide"));
  RunFor(0.5f);
  EXPECT_EQ(CatalogRight(), widened);
  EXPECT_FALSE(panel.IsActive()) << "the catalog that comes out takes the place";
}

// The environment panel keeps below the hint of the first steps, which the indicator of stopped time pushes
// further down, rather than hide it.
TEST_F(TouchPlayTest, TheEnvironmentPanelKeepsBelowTheHint) {
  GameObject& panel = *EnvironmentSettingsController::Main->object;
  Touch(WidgetCentre("Environment"));
  for (const std::string_view step : {"open", "stopped"}) {
    const ui::VisibleWidget* hint = Find("Drag an item out of the catalog into the world");
    ASSERT_TRUE(hint) << step;
    ASSERT_TRUE(panel.IsActive()) << step;
    EXPECT_FALSE(RectTransform::Of(panel).ScreenBounds().Intersects(hint->bounds)) << step;
    EXPECT_FALSE(hint->covered) << step;
    Touch(WidgetCentre("Stop time"));
  }
}

// Upright, a row of the tool bar that would reach over the open catalog wraps into lines beside it; lying
// down, where there is room, each row keeps to one line.
TEST_F(TouchPlayTest, TheToolBarsRowsWrapBesideTheOpenCatalog) {
  for (const auto& [width, height] : {std::pair(1080, 2400), {720, 1600}, {2400, 1080}}) {
    const std::string at = fmt::format("{}x{}", width, height);
    window::SetResolution(width, height);
    Frames(3);
    size_t mostLines = 0;
    for (const Ref<ToolTile> tile : FindComponents<ToolTile>()) {
      if (!tile->Row || tile->object->Parent()->GetComponentInParent<ToolTile>()) continue;
      const Vec2 button = RectTransform::Of(*tile->object).ScreenBounds().Centre();
      Touch(button);
      ASSERT_TRUE(tile->Row->IsActive()) << tile->object->Name() << " at " << at;
      std::vector<float> lines;
      for (const Ref<GameObject> member : tile->Row->Children()) {
        const Bounds bounds = RectTransform::Of(*member).ScreenBounds();
        EXPECT_GT(bounds.min.x, CatalogRight()) << member->Name() << " at " << at;
        if (!std::ranges::count(lines, bounds.min.y)) lines.push_back(bounds.min.y);
      }
      mostLines = std::max(mostLines, lines.size());
      Touch(button);
    }
    EXPECT_EQ(mostLines > 1, height > width) << at;
  }
}

// A row with none of its tiles shown, as when every tool of a mod's row has gone, still fits beside the open
// catalog, in one column.
TEST_F(TouchPlayTest, AToolBarRowWithNoTileShownFitsBesideTheOpenCatalog) {
  window::SetResolution(1080, 2400);
  Frames(3);
  const auto rows = FindComponents<ToolTile>();
  const auto tile = std::ranges::find_if(rows, [](const Ref<ToolTile>& each) {
    return each->Row && !each->object->Parent()->GetComponentInParent<ToolTile>();
  });
  ASSERT_NE(tile, rows.end());
  Touch(RectTransform::Of(*(*tile)->object).ScreenBounds().Centre());
  GameObject& row = *(*tile)->Row;
  ASSERT_TRUE(row.IsActive());
  for (const Ref<GameObject> member : row.Children()) member->SetActive(false);
  ToolBarGenerator::FitRow(row);
  EXPECT_EQ(row.GetComponent<GridLayout>()->Columns(), 1);
}

}  // namespace
}  // namespace game
