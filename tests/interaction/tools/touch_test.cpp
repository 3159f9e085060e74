/*
 * Plays finger gestures in screen pixels and checks the camera, the selection and the context
 * menu.
 */
#include "interaction/tools/tools_test.h"

namespace game {
namespace {

class TouchTest : public ToolsTest {
 protected:
  void Slide(int finger, Vec2 from, Vec2 to) {
    // Eleven frames, the first at `from` itself, so the touch begins there. The finger stays down
    // afterwards, until it is lifted.
    for (int i = 0; i <= 10; ++i) {
      SetFinger(finger, Lerp(from, to, static_cast<float>(i) / 10), true);
      Frames();
    }
  }
  void Lift(int finger, Vec2 screen) {
    SetFinger(finger, screen, false);
    RunFor(0.5f);
  }
  static const Camera& View() { return *Global::main->camera; }
};

TEST_F(TouchTest, OneFingerPansAndTwoZoom) {
  Slide(0, {900, 400}, {720, 400});
  RunFor(0.5f);
  // A view 12 units high on 720 pixels has 60 pixels to a unit, so 180 pixels to the left move the
  // camera 3 to the right.
  EXPECT_NEAR(View().object->Position().x, 3, 0.4f);

  // The first finger still rests at x = 720, so the gap grows from 80 to 180 pixels and the view
  // zooms in.
  Slide(1, {800, 400}, {900, 400});
  RunFor(0.5f);
  EXPECT_LT(View().orthographicSize, 5.5f);
  EXPECT_TRUE(Selection().SelectedObjects().empty());
}

TEST_F(TouchTest, ATouchBegunOnTheInterfaceNeitherPansNorZooms) {
  Slide(0, WidgetCentre("Drag"), {720, 400});
  Slide(1, {800, 400}, {900, 400});
  RunFor(0.5f);
  EXPECT_LT(Distance(View().object->Position(), {0, 4}), 0.01f);
  EXPECT_FLOAT_EQ(View().orthographicSize, 6);
}

TEST_F(TouchTest, RestingFirstDrawsABoxInsteadOfPanning) {
  const Body block = Float("Block", {1, 4});
  SetFinger(0, ToScreen({-1, 6}), true);
  RunFor(0.3f);
  Slide(0, ToScreen({-1, 6}), ToScreen({3, 2}));
  Lift(0, ToScreen({3, 2}));
  EXPECT_TRUE(Selection().IsSelected(block));
  EXPECT_LT(Distance(View().object->Position(), {0, 4}), 0.01f);
}

TEST_F(TouchTest, OnlyTwoQuickTapsOpenTheContextMenu) {
  const Body block = Float("Block", {1, 4});
  Frames(2);
  TapAt(ToScreen({1, 4}));
  RunFor(0.4f);
  TapAt(ToScreen({1, 4}));
  EXPECT_FALSE(IsMenuOpen());
  // This tap follows the previous one at once, and the two make the pair.
  TapAt(ToScreen({1, 4}));
  RunFor(0.4f);
  EXPECT_TRUE(IsMenuOpen());
  EXPECT_TRUE(Selection().IsSelected(block));
}

}  // namespace
}  // namespace game
