/*
 * Checks how pointing, pressing and boxing change the selection and its outlines, and how the
 * resize handles scale what they are given. The selection tests read the controller after each
 * gesture, whereas the resize tests hand bodies straight to the handles. Timing matters: a press
 * that rests before it moves draws a box.
 */
#include "engine/render/sprite_renderer.h"
#include "interaction/selection/resize_handles.h"
#include "interaction/tools/tools_test.h"

namespace game {
namespace {

using testing::ElementsAre;
using testing::UnorderedElementsAre;
using SelectionTest = ToolsTest;

TEST_F(SelectionTest, HoveringOutlinesABodyUnlessItIsHeldOrNotSelectable) {
  const Body block = Float("Block", {0, 4});
  const Body scenery = Float("Block", {1.1f, 4});
  scenery->Selectable = false;
  PointAt({0, 4});
  Frames(2);
  EXPECT_TRUE(block->ShowOutline());

  PointAt({1.1f, 4});
  Frames();
  EXPECT_FALSE(block->ShowOutline() || scenery->ShowOutline() || Selection().CurrentlyUnderMouse());

  PressAt({0, 4});
  Frames();
  EXPECT_FALSE(block->ShowOutline());
  LetGo();
  // The pointer is now far from the block, so hovering cannot explain the outline; the press has
  // left it selected.
  PointAt({5, 7});
  Frames();
  EXPECT_TRUE(block->ShowOutline());
}

TEST_F(SelectionTest, AStillPressDrawsABoxAndFastTogglesSingleBodies) {
  const Body a = Float("Block", {0, 4}), b = Float("Block", {2, 4}), outside = Float("Block", {5, 4});
  // The box from {-1, 5} to {3, 3} takes in the blocks at x = 0 and 2 but not the one at 5.
  PressAt({-1, 5});
  RunFor(0.3f);
  SweepTo({3, 3}, 5);
  EXPECT_NO_THROW(WidgetCentre("Width"));
  LetGo();
  EXPECT_THAT(Selection().SelectedObjects(), UnorderedElementsAre(a, b));
  EXPECT_TRUE(a->ShowOutline() && !outside->ShowOutline());

  SetAction("fast", true);
  for (const Body clicked : {a, outside}) {
    RunFor(0.4f);
    ClickAt(ToScreen(clicked->object->Position()));
  }
  // The click on `a` took it out and the click on `outside` appended it, so the order is fixed
  // here.
  EXPECT_THAT(Selection().SelectedObjects(), ElementsAre(b, outside));
}

TEST_F(SelectionTest, TheContextMenuStaysOpenUntilTheWorldIsPressed) {
  const Body block = Float("Block", {0, 4});
  Frames(2);
  ClickAt(ToScreen({0, 4}), Key::MouseRight);
  PointAt({-1.5f, 7});
  RunFor(0.5f);
  EXPECT_TRUE(IsMenuOpen());
  EXPECT_TRUE(Selection().IsSelected(block));

  ClickAt(ToScreen({-1.5f, 7}));
  EXPECT_FALSE(IsMenuOpen());
  EXPECT_TRUE(Selection().IsSelected(block));
}

class ResizeTest : public ToolsTest {
 protected:
  void Resize(std::vector<Body> bodies) {
    Frames(2);
    Gizmo().Targets = std::move(bodies);
    // With 0.5 a handle sits half a scale unit from the centre, so the scale is the handle's
    // distance divided by 0.5.
    Gizmo().HandleDistanceMultiplier = {0.5f, 0.5f};
    Gizmo().object->SetActive(true);
    Frames();
  }
  void DragHandle(Ref<SpriteRenderer> handle, Vec2 to) {
    PressAt(handle->object->Position());
    SweepTo(to, 5);
    Frames(20);
    LetGo();
    RunFor(0.3f);
  }
  static ResizeHandles& Gizmo() { return *ResizeHandles::main; }
};

TEST_F(ResizeTest, EachHandleStretchesOneAxisAndKeepsTheMirroring) {
  const Body block = Float("Block", {2, 4});
  block->object->SetLocalScale({-1, 1});
  Resize({block});
  // From the centre at x = 2 to 0 is -2, and -2 / 0.5 = -4: the handle of a mirrored body lies on
  // its left and the sign is kept.
  DragHandle(Gizmo().HorizontalHandle, {0, 4});
  EXPECT_LT(Distance(block->object->LocalScale(), {-4, 1}), 0.05f);
  EXPECT_GT(block->rigidbody->Mass(), 1.5f);
  // The widened block reaches from 0 to 4, so its collider has to have grown with the picture.
  EXPECT_TRUE(physics::ColliderAt({3.8f, 4}));

  // 0.02 / 0.5 would be a height of 0.04, which is raised to the smallest scale, 0.1.
  DragHandle(Gizmo().VerticalHandle, {2, 4.02f});
  EXPECT_FLOAT_EQ(block->object->LocalScale().y, 0.1f);

  SetAction("fast", true);
  DragHandle(Gizmo().HorizontalHandle, {1, 4});
  // "fast" gives both axes the same size: y goes from 0.1 to 2 rather than being halved along with
  // x.
  EXPECT_LT(Distance(block->object->LocalScale(), {-2, 2}), 0.05f);

  TapKey(Key::Escape);
  Frames();
  EXPECT_FALSE(Gizmo().object->IsActive());
  EXPECT_FALSE(Global::main->GetPausedMenu());
}

TEST_F(ResizeTest, SeveralBodiesScaleAboutTheirCentreDownToATenth) {
  const Body left = Float("Block", {1, 4}), right = Float("Block", {3, 4});
  Pause();
  Resize({left, right});
  // Twice the handle's usual distance from the centre at x = 2 doubles the bodies and their
  // offsets, so centres at 1 and 3 move to 0 and 4.
  DragHandle(Gizmo().HorizontalHandle, {2 + 2 * Gizmo().HandleDistanceMultiplier.x, 4});
  EXPECT_NEAR(left->object->LocalScale().y, 2, 0.05f);
  EXPECT_NEAR(left->object->Position().x, 0, 0.05f);
  EXPECT_NEAR(right->object->Position().x, 4, 0.05f);

  DragHandle(Gizmo().HorizontalHandle, {2.03f, 4});
  EXPECT_NEAR(right->object->LocalScale().x, 0.1f, 1e-4f);
}

}  // namespace
}  // namespace game
