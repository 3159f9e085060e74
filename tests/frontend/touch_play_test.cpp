#include <algorithm>

#include "engine/ui/interface.h"
#include "engine/ui/rect_transform.h"
#include "interaction/catalog/catalog_behaviour.h"
#include "interaction/widgets/hints.h"
#include "interaction/widgets/resize_handle.h"
#include "support/engine_test.h"

namespace game {
namespace {

/// A phone held upright, played with one finger and nothing else.
class TouchPlayTest : public EngineTest {
 protected:
  TouchPlayTest() : EngineTest({.start = playtest::Start::Sandbox, .width = 1080, .height = 2400}) {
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
  Touch(again);
  Touch(again);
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
}

}  // namespace
}  // namespace game
