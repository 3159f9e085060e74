/*
 * Checks where rectangles end up on screen, from plain anchors through rows, grids and fitted
 * sizes to panels that change with the screen or the pointer. Add builds a box from the same JSON
 * that templates use, and Box brings its layout up to date and gives its rounded place on screen.
 * Tests of the screen's size or of input run frames before looking, so that the components can
 * react. Paragraph counts its measurements and resizes to show that work is not repeated.
 */
#include <nlohmann/json.hpp>

#include "engine/platform/window.h"
#include "engine/reflect/describe.h"
#include "engine/reflect/json.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/tween.h"
#include "support/engine_test.h"

namespace engine {
namespace {

/// Covers a fixed area, as wrapped text does.
struct Paragraph : Graphic {
  void Paint(Painter&) override {}
  // The height depends on the width, as 8000 / 200 = 40, so the width must be settled before the
  // height is asked for.
  Extent Measure(Axis axis) override {
    ++measured;
    return {.preferred = axis == Axis::Horizontal ? 400 : 8000 / Rect().Width()};
  }
  void Resized() { ++resized; }

  int measured = 0;
  int resized = 0;
};
COMPONENT(Paragraph) { type.Receives<msg::RectResized>(&Paragraph::Resized); }

/// One pixel to the unit.
class LayoutTest : public EngineTest {
 protected:
  LayoutTest() : EngineTest({.width = 1920, .height = 1080}) {}

  /// `components` is written as in a template, without the outer braces.
  static Ref<RectTransform> Add(Ref<Component> parent, const std::string& components) {
    const Ref<GameObject> object = CreateObject("Box", parent->object);
    const Json json = Json::parse("{" + components + "}");
    for (const auto& [name, members] : json.items()) {
      // Components are added in the order in which the JSON gives them, and each name must be that
      // of a registered type, since the result of FindType is dereferenced unchecked.
      const Ref<Component> component = object->AddComponent(*FindType(name));
      ReadJson(members, component->GetType(), component.Get());
    }
    return RectTransform::Of(*object);
  }

  /// Left, bottom, width and height on screen.
  static std::array<int, 4> Box(Ref<RectTransform> rect) {
    // Settles changes made since the last layout, so that a test can look at once without running
    // a frame.
    rect->RebuildLayout();
    const Bounds box = rect->ScreenBounds();
    return {RoundToInt(box.min.x), RoundToInt(box.min.y), RoundToInt(box.Size().x), RoundToInt(box.Size().y)};
  }

  Ref<Canvas> canvas = CreateObject("Canvas")->AddComponent<Canvas>();
};

using testing::ElementsAre;

TEST_F(LayoutTest, AnchorsPlaceARectangle) {
  // Margins go left, top, right, bottom: [1, 2, 3, 4] leaves 1920 - 1 - 3 = 1916 by 1080 - 2 - 4 =
  // 1074, with its lower left corner at (1, 4). At the top right, a margin of 10 puts the left
  // side at 1920 - 10 - 100 = 1810.
  const std::pair<std::string, std::array<int, 4>> cases[] = {
      {R"("size": [100, 40])", {910, 520, 100, 40}},
      {R"("anchor": "Fill", "margin": [1, 2, 3, 4])", {1, 4, 1916, 1074}},
      {R"("anchor": "TopRight", "margin": 10, "size": [100, 40])", {1810, 1030, 100, 40}},
      {R"("anchor": "BottomEdge", "size": [0, 50], "offset": [0, 5])", {0, 5, 1920, 50}},
      {R"("anchor": [0, 0], "pivot": [0.5, 0.5], "size": [20, 20], "offset": [298, 279])",
       {288, 269, 20, 20}},
      {R"("anchor": [0.5, 0, 1, 0.25])", {960, 0, 960, 270}},
  };
  for (const auto& [members, expected] : cases)
    EXPECT_EQ(Box(Add(canvas, R"("RectTransform": {)" + members + "}")), expected) << members;
}

TEST_F(LayoutTest, TheCanvasKeepsItsReferenceSizeInSightOnAnyScreen) {
  const auto corner = Add(canvas, R"("RectTransform": {"anchor": "TopRight", "size": [300, 150]})");
  // The smaller of the two ratios sets the scale. On 2400 by 1080 they are 1.25 and 1, so the box
  // stays 300 wide. On 1200 by 1600 the reference is 1080 by 1920, the ratios are 1.11 and 0.83,
  // and 300 becomes 250.
  const std::pair<Vec2i, std::array<int, 4>> cases[] = {
      {{1280, 720}, {1080, 620, 200, 100}},
      {{3840, 2160}, {3240, 1860, 600, 300}},
      {{2400, 1080}, {2100, 930, 300, 150}},
      // Upright, the reference is turned with the screen.
      {{1080, 2400}, {780, 2250, 300, 150}},
      {{1200, 1600}, {950, 1475, 250, 125}},
  };
  for (const auto& [screen, expected] : cases) {
    window::SetResolution(screen.x, screen.y);
    Frames();
    EXPECT_EQ(Box(corner), expected) << screen.x;
  }
}

TEST_F(LayoutTest, MovingTheObjectChangesTheOffsetEvenWhileItIsHidden) {
  const auto menu = Add(canvas, R"("RectTransform": {"anchor": "TopLeft", "size": [100, 40]})");
  menu->object->SetPosition({500, 1000});
  // The offset counts from the top left corner of the canvas: 1000 - 1080 = -80. Extra height then
  // grows downwards, so the bottom goes to 1000 - 60 = 940.
  EXPECT_EQ(menu->Offset(), Vec2(500, -80));
  menu->SetHeight(60);
  EXPECT_THAT(Box(menu), ElementsAre(500, 940, 100, 60));

  menu->object->SetActive(false);
  // Moving it while inactive must change the offset too, or the layout would put it back on
  // activation.
  menu->object->SetPosition({10, 200});
  menu->object->SetActive(true);
  EXPECT_THAT(Box(menu), ElementsAre(10, 140, 100, 60));
  EXPECT_THAT(Box(Instantiate(menu->object, canvas->object)->GetComponent<RectTransform>()),
              ElementsAre(10, 140, 100, 60));
}

TEST_F(LayoutTest, AnObjectWithoutARectanglePassesItsParentsOn) {
  // Holder has no rectangle of its own, so Inner has to look past it and fill the canvas.
  const Ref<GameObject> holder = CreateObject("Holder", canvas->object);
  const Ref<Paragraph> inner = CreateObject("Inner", holder)->AddComponent<Paragraph>();
  EXPECT_THAT(Box(inner->Rect()), ElementsAre(0, 0, 1920, 1080));
}

TEST_F(LayoutTest, ATreeCanBeBuiltFromTheLeavesUp) {
  const Ref<GameObject> root = CreateObject("Root");
  const Ref<Paragraph> leaf = CreateObject("Leaf", root)->AddComponent<Paragraph>();
  // The canvas arrives after the leaf has already looked for its surroundings, so the leaf must
  // take notice of it.
  root->AddComponent<Canvas>();
  EXPECT_THAT(Box(leaf->Rect()), ElementsAre(0, 0, 1920, 1080));
}

TEST_F(LayoutTest, ARowSharesOutWhatIsLeftAndWhatIsShort) {
  const auto row = Add(canvas, R"("RectTransform": {"anchor": "BottomLeft", "size": [540, 60]},
                                  "RowLayout": {"padding": 10, "spacing": 10, "align": "Left"})");
  const auto fixed = Add(row, R"("RectTransform": {"size": [100, 20]})");
  const auto once = Add(row, R"("LayoutElement": {"preferredSize": [100, 0], "flexible": [1, 0]})");
  const auto free = Add(row, R"("LayoutElement": {"ignore": true})");
  const auto twice = Add(row, R"("LayoutElement": {"minSize": [30, 0], "flexible": [2, 0]})");
  EXPECT_THAT(Box(fixed), ElementsAre(10, 20, 100, 20));
  // Of the 520 inside the padding, 100 for the fixed box, 20 for spacing, 100 preferred and 30 at
  // least leave 270. Shared one to two, that makes 100 + 90 = 190 and 30 + 180 = 210. The ignored
  // box takes no share and fills the row.
  EXPECT_THAT(Box(once), ElementsAre(120, 10, 190, 40));
  EXPECT_THAT(Box(twice), ElementsAre(320, 10, 210, 40));
  EXPECT_THAT(Box(free), ElementsAre(0, 0, 540, 60));

  row->SetWidth(200);
  // Now 180 are left inside the padding, and the fixed box and spacing take 120 of them. The
  // second box keeps its least 30, so the first gives way from 100 to 30.
  EXPECT_THAT(Box(once), ElementsAre(120, 10, 30, 40));
  EXPECT_THAT(Box(twice), ElementsAre(160, 10, 30, 40));
}

TEST_F(LayoutTest, AGridFollowsItsWidthAndEveryChangeOfItsChildren) {
  const auto grid = Add(canvas, R"("RectTransform": {"anchor": "BottomLeft", "size": [320, 0]},
      "GridLayout": {"cellSize": [100, 50], "spacing": [10, 10]}, "SizeFitter": {"height": true})");
  std::vector<Ref<RectTransform>> cells;
  cells.reserve(7);
  for (int i = 0; i < 7; ++i) cells.push_back(Add(grid, ""));
  // Three columns fill 3 * 100 + 2 * 10 = 320 exactly, so seven cells need three rows: 3 * 50 + 2
  // * 10 = 170.
  EXPECT_THAT(Box(grid), ElementsAre(0, 0, 320, 170));
  EXPECT_THAT(Box(cells[4]), ElementsAre(110, 60, 100, 50));

  cells[0]->object->SetActive(false);
  // Without the hidden cell, number 4 is fourth in line and opens the second row of two.
  EXPECT_THAT(Box(cells[4]), ElementsAre(0, 0, 100, 50));
  cells[4]->object->SetSiblingIndex(0);
  EXPECT_THAT(Box(cells[4]), ElementsAre(0, 60, 100, 50));
  Destroy(cells[1]->object);
  cells[2]->object->SetParent(canvas->object);
  // The destroyed cell leaves only at the end of a frame. Then 4, 3, 5 and 6 remain, and at a
  // width of 210 they stand in two columns with 6 last.
  Frames();
  grid->SetWidth(210);
  EXPECT_THAT(Box(cells[6]), ElementsAre(110, 0, 100, 50));
}

// A bar of buttons: one row while they fit at their least width, and then rows of even length, each button
// only wider, never taller.
TEST_F(LayoutTest, AnEvenGridWrapsABarIntoRowsOfEvenLength) {
  const auto bar = Add(canvas, R"("RectTransform": {"anchor": "BottomLeft", "size": [588, 0]},
      "GridLayout": {"cellSize": [52, 62], "spacing": [6, 6], "stretch": true, "keepShape": false, "even": true},
      "SizeFitter": {"height": true})");
  std::vector<Ref<RectTransform>> buttons;
  buttons.reserve(9);
  for (int i = 0; i < 9; ++i) buttons.push_back(Add(bar, ""));
  EXPECT_THAT(Box(bar), ElementsAre(0, 0, 588, 62));
  // Nine buttons at their least width need 9 * 52 + 8 * 6 = 516, so one row is enough, and
  // stretching gives each (588 - 48) / 9 = 60.
  EXPECT_THAT(Box(buttons[8]), ElementsAre(528, 0, 60, 62));

  bar->SetWidth(429);  // seven would fit: five and four
  EXPECT_THAT(Box(bar), ElementsAre(0, 0, 429, 130));
  // Five to a row are each (429 - 24) / 5 = 81 wide, while the height stays 62, so the upper row
  // begins at 62 + 6 = 68.
  EXPECT_THAT(Box(buttons[4]), ElementsAre(348, 68, 81, 62));
  EXPECT_THAT(Box(buttons[5]), ElementsAre(0, 0, 81, 62));
}

TEST_F(LayoutTest, HeightsFollowWidthsAndOnlyWhatChangedIsMeasured) {
  const auto box = Add(canvas, R"("RectTransform": {"anchor": "BottomLeft"}, "ColumnLayout": {"padding": 10},
      "LayoutElement": {"maxSize": [220, 0]}, "SizeFitter": {"width": true, "height": true})");
  const auto text = Add(box, R"("Paragraph": {})")->object->GetComponent<Paragraph>();
  Frames();
  // The text would like 400, but the box stops at 220 and leaves 200 inside its padding. The text
  // is then 40 high, and the box 40 + 20 = 60.
  EXPECT_THAT(Box(box), ElementsAre(0, 0, 220, 60));
  EXPECT_EQ(text->resized, 1);

  // Neither moving the box nor adding a sibling changes the text's width, so it must be neither
  // measured nor resized again. The count of resizes is not reset and stays at 1.
  text->measured = 0;
  box->SetOffset({5, 5});
  Add(box, R"("RectTransform": {"size": [0, 30]})");
  Frames(3);
  EXPECT_THAT(Box(box), ElementsAre(5, 5, 220, 90));
  EXPECT_EQ(text->measured, 0);
  EXPECT_EQ(text->resized, 1);
}

TEST_F(LayoutTest, ATweenRunsOnRealTimeAndEndsExactly) {
  // With game time standing still, only a tween on real time gets anywhere.
  Time::SetScale(0);
  float value = -1;
  canvas->StartRoutine(Tween(0.f, 180.f, 0.3f, [&](float now) { value = now; }));
  RunFor(0.15f);
  // Halfway through the time a steady pace would give 90; the tween is ahead of that because it
  // slows towards its end.
  EXPECT_GT(value, 90);
  EXPECT_LT(value, 180);
  RunFor(0.2f);
  // Compared exactly: the last call must hand over the end value itself, not one that a sum of
  // frames came near to.
  EXPECT_EQ(value, 180);
}

TEST_F(LayoutTest, APanelThatShrinksToFitShowsWholeOnAScreenHeldUpright) {
  const Ref<RectTransform> panel =
      Add(canvas, R"("RectTransform": {"size": [1500, 900]}, "ShrinkToFit": {"margin": 40})");
  Frames(2);
  EXPECT_THAT(Box(panel), ElementsAre(210, 90, 1500, 900));

  // Upright, the canvas is 1080 units across at a pixel to the unit: 1000 of them are left for the panel.
  window::SetResolution(1080, 2400);
  Frames(2);
  // 1500 has to fit into 1000, so the whole panel shrinks to two thirds, and its height to 600,
  // centred at (2400 - 600) / 2 = 900.
  EXPECT_THAT(Box(panel), ElementsAre(40, 900, 1000, 600));
  window::SetResolution(1920, 1080);
  Frames(2);
  // Back at full size: shrinking starts from the authored size, not from the last shrunken one.
  EXPECT_THAT(Box(panel), ElementsAre(210, 90, 1500, 900));
}

// A panel whose content reflows takes its upright size there, shrinking only what still does not fit, and its
// own size again when the screen lies down.
TEST_F(LayoutTest, AnUprightSizeReplacesTheAuthoredOneOnlyWhileTheScreenIsUpright) {
  const Ref<RectTransform> panel = Add(
      canvas,
      R"("RectTransform": {"size": [1500, 900]}, "ShrinkToFit": {"margin": 40, "uprightSize": [2000, 1600]})");
  Frames(2);
  EXPECT_THAT(Box(panel), ElementsAre(210, 90, 1500, 900));

  window::SetResolution(1080, 2400);
  Frames(2);
  // The upright size of 2000 by 1600 is still too wide for 1000, so it is halved to 1000 by 800.
  EXPECT_THAT(Box(panel), ElementsAre(40, 800, 1000, 800));
  window::SetResolution(1920, 1080);
  Frames(2);
  EXPECT_THAT(Box(panel), ElementsAre(210, 90, 1500, 900));
}

// Pieces that stand side by side lying down stand one above the other upright, and go back when it lies
// again. One that follows the screen keeps its place in a column that is tall either way until the screen
// turns.
TEST_F(LayoutTest, AnUprightRectPlacesItsRectangleAnewOnlyWhileTheParentIsUpright) {
  const Ref<RectTransform> list = Add(canvas,
                                      R"("RectTransform": {"anchor": "LeftEdge", "size": [400, 0]},
         "UprightRect": {"anchor": "Fill", "margin": [0, 300, 0, 0]})");
  const Ref<RectTransform> picture =
      Add(canvas, R"("RectTransform": {"anchor": "TopRight", "size": [1000, 500]},
                 "UprightRect": {"anchor": "TopEdge", "size": [0, 280]})");
  const Ref<RectTransform> column =
      Add(canvas, R"("RectTransform": {"anchor": "LeftEdge", "size": [400, 0]})");
  // The column is 400 wide and 1080 high, upright even while the screen lies. Without "screen" the
  // strip would be 200 high from the start.
  const Ref<RectTransform> strip = Add(column, R"("RectTransform": {"anchor": "TopEdge", "size": [0, 100]},
       "UprightRect": {"anchor": "TopEdge", "size": [0, 200], "screen": true})");
  Frames(2);
  EXPECT_THAT(Box(list), ElementsAre(0, 0, 400, 1080));
  EXPECT_THAT(Box(picture), ElementsAre(920, 580, 1000, 500));
  EXPECT_THAT(Box(strip), ElementsAre(0, 980, 400, 100));

  window::SetResolution(1080, 2400);
  Frames(2);
  // The top margin of 300 leaves 2400 - 300 = 2100 for the list, with room for the picture's 280
  // above it.
  EXPECT_THAT(Box(list), ElementsAre(0, 0, 1080, 2100));
  EXPECT_THAT(Box(picture), ElementsAre(0, 2120, 1080, 280));
  EXPECT_THAT(Box(strip), ElementsAre(0, 2200, 400, 200));
  window::SetResolution(1920, 1080);
  Frames(2);
  EXPECT_THAT(Box(list), ElementsAre(0, 0, 400, 1080));
  EXPECT_THAT(Box(picture), ElementsAre(920, 580, 1000, 500));
  EXPECT_THAT(Box(strip), ElementsAre(0, 980, 400, 100));
}

// A row sized for a mouse grows to a fingertip once a finger touches the screen, and shrinks back as soon as
// the mouse moves again.
TEST_F(LayoutTest, ATouchSizeHoldsWhileTheLastPointerWasAFinger) {
  const Ref<RectTransform> row =
      Add(canvas, R"("RectTransform": {"size": [300, 44]}, "TouchSize": {"size": [0, 64]})");
  Frames(2);
  EXPECT_THAT(Box(row), ElementsAre(810, 518, 300, 44));

  SetFinger(0, {100, 100}, true);
  Frames(2);
  // Lifting the finger must not shrink the row: it counts as the last pointer until the mouse
  // moves.
  SetFinger(0, {100, 100}, false);
  Frames(2);
  // The zero in the touch size leaves the width at 300. The row grows about its middle, so its
  // bottom sinks from 518 to (1080 - 64) / 2 = 508.
  EXPECT_THAT(Box(row), ElementsAre(810, 508, 300, 64));
  MoveMouse({200, 200});
  Frames(2);
  EXPECT_THAT(Box(row), ElementsAre(810, 518, 300, 44));
}

}  // namespace
}  // namespace engine
