/*
 * Drives the controls of the "Panel" scene with simulated mouse, finger, wheel and text input, and
 * checks the events, positions, hits and pixels that result. The fixture fills the catalog grid
 * with tiles whose buttons append their number to clicked, so a test reads from that list which
 * tile got a click and which did not. Input set by a helper takes effect when frames run, so tests
 * set input, run frames and then look. Positions are read from the live layout in screen pixels,
 * with y growing upwards, and must be read again once something has moved.
 */
#include "engine/reflect/describe.h"
#include "engine/render/draw_list.h"
#include "engine/render/pixmap.h"
#include "engine/scene/time.h"
#include "engine/ui/canvas.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/controls/dropdown.h"
#include "engine/ui/controls/scroll_view.h"
#include "engine/ui/controls/scrollbar.h"
#include "engine/ui/controls/slider.h"
#include "engine/ui/controls/toggle.h"
#include "engine/ui/event_system.h"
#include "engine/ui/image.h"
#include "engine/ui/input_field.h"
#include "engine/ui/interface.h"
#include "support/allocations.h"
#include "support/engine_test.h"

namespace engine {
namespace {

/// Writes down the messages that its object gets.
struct PointerDiary : Component {
  // One instance exists per message type. The space after each name also ends the last one, so
  // expected strings need a trailing space.
  template <class Message>
  void Note() {
    entries += std::string(Message::kName) + " ";
  }

  std::string entries;
};

// The fold expression registers one Note per listed type, so recording a further message takes no
// more than adding it to the list in COMPONENT below.
template <class... Messages>
void Listen(TypeBuilder<PointerDiary>& type) {
  (type.Receives<Messages>(&PointerDiary::Note<Messages>), ...);
}

COMPONENT(PointerDiary) {
  Listen<msg::PointerEnter, msg::PointerExit, msg::PointerDown, msg::PointerUp, msg::PointerClick,
         msg::WidgetSelected, msg::WidgetDeselected>(type);
}

class PanelTest : public EngineTest {
 protected:
  static constexpr int kTiles = 400;
  // A point with no widget under it: pressing here takes the selection away, and IsPointerOver is
  // false.
  static constexpr Vec2 kOutside{1200, 50};

  PanelTest() {
    OpenScene("Panel");
    // Game time stands still in these tests, yet they expect scrolling and gliding to go on, so
    // the controls must not depend on scaled time.
    Time::SetScale(0);
    grid = Get<ScrollView>("Catalog/Grid");
    for (int i = 0; i < kTiles; ++i) {
      const Ref<GameObject> tile = Instantiate(Load<Prefab>("Tests/Tile"), grid->content->object);
      // The number is captured by value because the loop variable is gone by the time a click
      // comes. It matches Tile(i) as long as no earlier tile is removed from the content.
      tile->GetComponent<Button>()->onClick.Add(nullptr, [this, i] { clicked.push_back(i); });
    }
    Frames();
  }

  template <class T = RectTransform>
  static Ref<T> Get(std::string_view path) {
    return FindObject("Canvas")->Find(path)->GetComponent<T>();
  }
  static Vec2 Middle(Ref<GameObject> object) { return RectTransform::Of(*object).ScreenBounds().Centre(); }
  static Vec2 Middle(std::string_view path) { return Middle(Get(path)->object); }
  Ref<GameObject> Tile(int index) { return grid->content->object->Child(index); }

  /// The frontmost widget with that text.
  static std::optional<ui::VisibleWidget> Listed(std::string_view text) {
    std::optional<ui::VisibleWidget> found;
    for (const ui::VisibleWidget& widget : ui::VisibleWidgets()) {
      // There is no early exit: a later match replaces an earlier one, which gives the frontmost
      // widget because the list runs from back to front.
      if (widget.text == text) found = widget;
    }
    return found;
  }

  /// Leaves the finger down.
  void Swipe(int finger, Vec2 from, Vec2 to) {
    // Eleven positions, one frame apart, include both ends. A swipe of 200 pixels therefore moves
    // 20 per frame, which gives the controls a speed to measure.
    for (int step = 0; step <= 10; ++step) {
      SetFinger(finger, Lerp(from, to, step / 10.f), true);
      Frames();
    }
  }

  Ref<ScrollView> grid;
  std::vector<int> clicked;
};

using testing::ElementsAre;

TEST_F(PanelTest, TheMouseAndAFingerTellTheSameStory) {
  const Ref<PointerDiary> diary = Tile(4)->AddComponent<PointerDiary>();
  ClickAt(Middle(Tile(4)));
  EXPECT_TRUE(ui::IsPointerOver());
  ClickAt(kOutside);
  EXPECT_FALSE(ui::IsPointerOver());
  // Takes the mouse's entries and empties the diary in one step, so that the finger starts from
  // nothing and the two strings can be compared whole.
  const std::string byMouse = std::exchange(diary->entries, "");
  EXPECT_EQ(byMouse,
            "PointerEnter WidgetSelected PointerDown PointerUp PointerClick PointerExit WidgetDeselected ");

  TapAt(Middle(Tile(4)));
  // The mouse still lay over the tile after its click, but a lifted finger is over nothing, even
  // before the tap outside.
  Frames();
  EXPECT_FALSE(ui::IsPointerOver());
  TapAt(kOutside);
  EXPECT_EQ(diary->entries, byMouse);
  EXPECT_THAT(clicked, ElementsAre(4, 4));
}

TEST_F(PanelTest, OnlyAPrimaryPressAndReleaseOnAUsableButtonClicksIt) {
  const Vec2 apply = Middle("Form/Buttons/Apply");
  int clicks = 0;
  Get<Button>("Form/Buttons/Apply")->onClick.Add(nullptr, [&] { ++clicks; });
  // The first drag presses on the button and lets go elsewhere, the second does the reverse.
  // Neither may count as a click, nor may the right button.
  Drag(apply, kOutside);
  Drag(kOutside, apply);
  ClickAt(apply, Key::MouseRight);

  const Ref<CanvasGroup> group = Get("Form")->object->AddComponent<CanvasGroup>();
  // A group that is not interactable stops the click but still catches the pointer. With
  // blocksPointer off the pointer passes through as well, hence the opposite results of
  // IsPointerOver.
  group->SetInteractable(false);
  ClickAt(apply);
  EXPECT_TRUE(ui::IsPointerOver());
  group->SetInteractable(true);
  group->blocksPointer = false;
  ClickAt(apply);
  EXPECT_FALSE(ui::IsPointerOver());
  group->blocksPointer = true;
  Get<Canvas>(".")->enabled = false;
  ClickAt(apply);
  EXPECT_TRUE(ui::VisibleWidgets().empty());
  EXPECT_EQ(clicks, 0);

  // This click is the control: without it, a wrong position or a listener that never runs would
  // also leave the count at 0.
  Get<Canvas>(".")->enabled = true;
  ClickAt(apply);
  EXPECT_EQ(clicks, 1);
}

TEST_F(PanelTest, HitTestsHonourClippingRotationAndScale) {
  // The content runs on past the lower edge of the view, so a hit test that ignored clipping could
  // find a tile here instead of the Catalog behind it.
  const Vec2 belowTheView = Middle("Catalog/Description");
  EXPECT_EQ(ui::HitTest(belowTheView), Get("Catalog")->object);

  const Ref<GameObject> form = Get("Form")->object;
  // Must be read before the rotation: afterwards the button has turned away from this point and
  // only the bare form is left there.
  const Vec2 before = Middle("Form/Buttons/Apply");
  form->SetLocalRotation(60);
  EXPECT_EQ(ui::HitTest(before), form);
  EXPECT_EQ(ui::HitTest(Middle("Form/Buttons/Apply")), Get("Form/Buttons/Apply")->object);
  // A horizontal scale of 0 flattens the form to a line and leaves its transform without an
  // inverse. The hit test has to report nothing rather than divide by zero.
  form->SetLocalScale({0, 1});
  EXPECT_FALSE(ui::HitTest(Middle(form) + Vec2(1)));
}

TEST_F(PanelTest, WidgetsMayVanishUnderThePointer) {
  const Ref<GameObject> doomed = Tile(0);
  MoveMouse(Middle(doomed));
  SetKey(Key::MouseLeft, true);
  Frames();
  // The tile goes while the button is still down, so the release finds its pressed widget gone and
  // must neither click nor touch it.
  Destroy(doomed);
  Frames();
  SetKey(Key::MouseLeft, false);
  Frames();
  EXPECT_THAT(clicked, ElementsAre());

  // The click that closes a panel must not reach the world behind it.
  MoveMouse(Middle("Form/Buttons/Cancel"));
  SetKey(Key::MouseLeft, true);
  RunFor(0.2f);
  SetKey(Key::MouseLeft, false);
  Frames();
  EXPECT_FALSE(Get("Form")->object->IsActive());
  // The form is already hidden in the frame of the release, but the pointer still counts as being
  // over the interface for that frame.
  EXPECT_TRUE(ui::IsPointerOver());
  MoveMouse(kOutside);
  Frames();
  // Nothing was pressed outside, so the selection has to go with the hidden button.
  EXPECT_FALSE(ui::Selected());
  Get("Form")->object->SetActive(true);
  // No frame runs after the form comes back, so the tint must already be reset and not fade back
  // from its pressed colour.
  EXPECT_EQ(Get<Image>("Form/Buttons/Cancel")->tint, colors::kWhite);
}

TEST_F(PanelTest, TheGridScrollsByWheelBarAndCode) {
  const float top = Middle(Tile(0)).y;
  MoveMouse(Middle(Tile(4)));
  TurnWheel(-2);
  RunFor(0.6f);
  // Two notches down lift the content by two wheel steps. The factor 2 / 3 turns interface units
  // into pixels, as it does for the border of 3 that is drawn 2 pixels wide in the last test.
  EXPECT_NEAR(Middle(Tile(0)).y - top, 2 * grid->wheelStep * 2 / 3, 0.5f);
  // Far more notches than the way back needs: the position has to stop at 1, which is the top. The
  // drag below ends at 0, the bottom, where the last tile can be clicked.
  TurnWheel(50);
  RunFor(0.6f);
  EXPECT_NEAR(grid->Position(), 1, 1e-5f);

  Drag(Middle("Catalog/Grid/Scrollbar/Handle"), {290, 0});
  EXPECT_NEAR(grid->Position(), 0, 1e-5f);
  ClickAt(Middle(Tile(kTiles - 1)));
  EXPECT_THAT(clicked, ElementsAre(kTiles - 1));

  grid->SetPosition(0.5f);
  Frames();
  EXPECT_NEAR(grid->scrollbar->Value(), 0.5f, 1e-3f);

  // Two tiles fit into the view, so there is nothing left to scroll: the content returns from the
  // middle to the top and the bar hides itself.
  for (int i = 2; i < kTiles; ++i) Tile(i)->SetActive(false);
  Frames();
  EXPECT_NEAR(Middle(Tile(0)).y, top, 0.1f);
  EXPECT_FALSE(grid->scrollbar->object->IsActive());
}

TEST_F(PanelTest, AFlickGlidesOnUntilItIsCaughtAndClicksNothing) {
  const Vec2 from = Middle(Tile(10)), to = from + Vec2(0, 200);
  Swipe(0, from, to);
  // The tile may trail the finger by one step of the swipe, 20 pixels, and a little rounding.
  EXPECT_NEAR(Middle(Tile(10)).y, to.y, 21);
  SetFinger(0, to, false);
  Frames(10);
  EXPECT_GT(Middle(Tile(10)).y, to.y + 50);
  // The content moves along with the finger, so press and release may well meet the same tile. The
  // drag is what rules out the click.
  EXPECT_THAT(clicked, ElementsAre());

  SetFinger(0, to, true);
  Frames();
  const float caught = grid->Position();
  Frames(10);
  // Exact equality is meant: once caught, the content may not creep at all under a finger that
  // rests.
  EXPECT_EQ(grid->Position(), caught);
}

TEST_F(PanelTest, EachFingerWorksAControlOfItsOwn) {
  const Ref<Slider> slider = Get<Slider>("Form/Volume");
  std::vector<float> values;
  slider->onValueChanged.Add(nullptr, [&](float value) { values.push_back(value); });
  EXPECT_EQ(slider->Value(), 30);

  // Taking hold of the handle off its middle does not make it jump.
  const Vec2 handle = Middle("Form/Volume/Track/Handle") + Vec2(7, 0);
  SetFinger(3, handle, true);
  Frames();
  SetFinger(5, Middle("Form/Rain/Label"), true);
  Frames();
  SetFinger(5, Middle("Form/Rain/Label"), false);
  // The release of finger 5 and the move of finger 3 fall into the same frame, so the toggle and
  // the slider are both served in it.
  SetFinger(3, handle + Vec2(4, 0), true);
  Frames();
  SetFinger(3, kOutside, true);
  Frames();
  // Had the handle jumped to the finger, an entry would precede 31. The move to kOutside leaves
  // the slider altogether, but the finger keeps its hold and the value stops at 100.
  EXPECT_THAT(values, ElementsAre(31, 100));
  EXPECT_TRUE(Get<Toggle>("Form/Rain")->IsOn());
  EXPECT_TRUE(Get<Toggle>("Form/Rain")->mark->IsActive());

  SetFinger(3, kOutside, false);
  Frames();
  ClickAt(Middle("Form/Volume"));
  EXPECT_EQ(slider->Value(), 50);
}

TEST_F(PanelTest, TheTextFieldHasTheKeyboardUntilItLosesTheFocusInAnyWay) {
  const Ref<InputField> search = Get<InputField>("Catalog/Search");
  int focus = 0;
  search->onSelect.Add(nullptr, [&] { ++focus; });
  search->onDeselect.Add(nullptr, [&] { --focus; });
  TapAt(Middle(search->object));
  TypeText("Ящик 木箱");
  Frames();
  EXPECT_EQ(focus, 1);
  ClickAt(kOutside);
  TypeText("x");
  Frames();
  EXPECT_EQ(search->GetText(), "Ящик 木箱");

  search->Select();
  Destroy(search->object);
  Frames();
  // The tap and the click outside bring the count to 1 and back to 0, Select makes it 1 again. It
  // ends at 0 only if destroying the field also reports the lost focus.
  EXPECT_EQ(focus, 0);
}

TEST_F(PanelTest, ADropdownCoversTheRestUntilItIsAnswered) {
  const Ref<Dropdown> unit = Get<Dropdown>("Form/Unit");
  std::vector<int> chosen;
  unit->onValueChanged.Add(nullptr, [&](int index) { chosen.push_back(index); });
  // A closed dropdown shows its current option, so this text finds the control itself and the
  // click opens the list.
  ClickAt(Listed("Fahrenheit").value().bounds.Centre());
  EXPECT_TRUE(Listed("Apply").value().covered);
  // With the list open, a click elsewhere only closes it: the tile gets nothing, and no choice is
  // reported, as the single entry in chosen shows later.
  ClickAt(Middle(Tile(0)));
  EXPECT_FALSE(Listed("Kelvin"));
  EXPECT_THAT(clicked, ElementsAre());

  TapAt(Middle(unit->object));
  TapAt(Listed("Kelvin").value().bounds.Centre());
  EXPECT_THAT(chosen, ElementsAre(2));
  EXPECT_EQ(Listed("Kelvin").value().name, "Unit");

  // A long list scrolls, and opens upwards where there is no room below.
  unit->SetOptions(std::vector<std::string>(40, "Option"));
  // Moving the form down by 400 takes away the room below the control. The 40 options would also
  // be taller than the 360 units at which the list stops growing.
  Get("Form")->SetOffset({0, -400});
  unit->Open();
  Frames();
  EXPECT_NEAR(unit->list->Height(), 360, 0.01f);
  EXPECT_GT(unit->list->ScreenBounds().min.y, Middle(unit->object).y);
}

TEST_F(PanelTest, DrawsCrisplyInAFewCallsWithoutAllocating) {
  Tile(0)->GetComponent<Image>()->border = 3;
  Get<Dropdown>("Form/Unit")->Open();
  const Pixmap shot = Shot();
  const auto at = [&](Vec2 pixel) { return shot.At(FloorToInt(pixel.x), FloorToInt(pixel.y)); };
  constexpr Color32 kPanel{0x14, 0x17, 0x1c, 255}, kTile{0x2b, 0x32, 0x3d, 255},
      kAmber{0xf2, 0xc7, 0x44, 255};

  const Bounds tile = RectTransform::Of(*Tile(0)).ScreenBounds();
  // Rounding gives the first pixel column of the tile. Its border of 3 units fills this column and
  // the next, and the third already has the tile's colour.
  const Vec2 edge(Round(tile.min.x), tile.Centre().y);
  EXPECT_EQ(at(edge - kRight), kPanel);
  EXPECT_EQ(at(edge), kAmber);
  EXPECT_EQ(at(edge + kRight), kAmber);
  EXPECT_EQ(at(edge + 2.f * kRight), kTile);
  EXPECT_EQ(at(tile.min + 0.5f), kPanel) << "the corner is round";
  EXPECT_EQ(at({edge.x + 5, Get("Catalog/Grid")->ScreenBounds().min.y - 2}), kPanel) << "the grid is clipped";
  const Vec2 overButton(Middle("Form/Buttons/Apply").x, Middle("Form/Unit/List").y);
  // The limit 0x30 lies above the red of kPanel (0x14) and kTile (0x2b) and far below that of
  // kAmber (0xf2), so amber showing through in this column of 70 pixels would fail.
  for (float y = -30; y < 40; ++y) EXPECT_LT(at(overButton + Vec2(0, y)).r, 0x30) << "the list is in front";

  EXPECT_LE(ui::Paint().Batches().size(), 7u);
  // Painting has already happened above, so buffers that grow on first use are not counted, only
  // what a steady frame allocates.
  EXPECT_EQ(AllocationsIn([&] {
              ui::DispatchPointerEvents();
              ui::Paint();
            }),
            0u);
}

}  // namespace
}  // namespace engine
