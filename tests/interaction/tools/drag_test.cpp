/*
 * Exercises dragging with mouse, fingers and keys, mostly by pressing on a body, sweeping the
 * pointer and reading where the body went. Masses, time scales, grips and tools vary, while the
 * expected motion follows from the pointer's path. The later tests work on a selection of several
 * bodies, in which what is done to the held one reaches the others. Bodies are destroyed between
 * rounds so that each round starts with a clear spot under the pointer.
 */
#include "core/utils/numbers.h"
#include "interaction/catalog/spawnable_asset.h"
#include "interaction/tools/drag/snapping.h"
#include "interaction/tools/tools_test.h"
#include "state/serialise_instructions.h"

namespace game {
namespace {

using DragTest = ToolsTest;

TEST_F(DragTest, LightAndHeavyBodiesFollowAlikeAndFlyOnWhenReleased) {
  for (const float mass : {0.05f, 200.f}) {
    const Body block = Make("Block", {0, 0.5f});
    Frames(2);
    block->rigidbody->SetMass(mass);
    PressAt({0, 0.5f});
    SweepTo({0, 4}, 15);
    RunFor(0.4f);
    EXPECT_LT(Distance(block->object->Position(), {0, 4}), 0.05f) << mass;

    // 4 units in 20 frames is 0.2 a frame, which at 60 frames a second gives the 12 units a second
    // expected after the release.
    SweepTo({4, 4}, 20);
    LetGo();
    EXPECT_NEAR(block->rigidbody->Velocity().x, 12, 2) << mass;
    Destroy(block->object);
  }
}

TEST_F(DragTest, ThePullNeverCarriesABodyFarPastThePointer) {
  for (const float scale : {1.f, 0.2f, 0.03f}) {
    // The preference is a percentage, so a scale of 0.2 is stored as 20.
    UserPreferenceManager::Current().SlowMotionSpeed = scale * 100;
    Global::main->SlowMotion = scale < 1;
    const Body block = Float("Block", {0, 4});
    RunFor(2);
    PressAt({0, 4});
    // The pointer jumps the 2 units at once instead of sweeping, which is the hardest pull to
    // damp.
    PointAt({2, 4});
    float furthest = 0;
    for (int frame = 0; frame < 400; ++frame) {
      Frames();
      furthest = Max(furthest, block->object->Position().x);
    }
    // The band runs from 1.95 to 2.25, so a body that fails to arrive within the 400 frames fails
    // here just as one that overshoots too far.
    EXPECT_NEAR(furthest, 2.1f, 0.15f) << scale;
    LetGo();
    Destroy(block->object);
  }
}

TEST_F(DragTest, ABodySwingsFromItsGripUntilItIsTurnedAndThenKeepsItsAngle) {
  const Body block = Make("Block", {0, 0.5f});
  // The grip is 0.4 to the right of the centre, so the lifted block hangs with its centre swinging
  // down and to the left, which is a positive rotation.
  PressAt({0.4f, 0.5f});
  SweepTo({0.4f, 4}, 15);
  RunFor(0.3f);
  EXPECT_GT(block->object->Rotation(), 20);

  const auto turnBy = [&](std::string_view action) {
    const float before = block->object->Rotation();
    HoldAction(action, 0.4f);
    RunFor(0.1f);
    return block->object->Rotation() - before;
  };
  // This first turn starts from a swinging body and its result is dropped; the next one starts
  // from a held angle and can be measured.
  turnBy("left");
  const float slow = turnBy("left");
  EXPECT_NEAR(slow, 40, 6);
  SetAction("fast", true);
  // Right turns the negative way and "fast" makes it four times as quick: about 40 degrees in 0.4
  // seconds becomes about -160.
  EXPECT_NEAR(turnBy("right"), -4 * slow, 20);

  const float angle = block->object->Rotation();
  RunFor(1);
  EXPECT_NEAR(block->object->Rotation(), angle, 1);
}

TEST_F(DragTest, ASecondFingerTurnsTheHeldBodyAndDoesNotZoom) {
  const Body block = Float("Block", {0, 4});
  Frames(2);
  SetFinger(0, ToScreen({0, 4}), true);
  Frames(3);
  for (const float height : {1.f, 2.f, 3.f}) {
    // The second finger stays on a 45 degree line from the first while their distance grows from
    // about 1.4 to 4.2 units. That spread would be a zoom if no body were held.
    SetFinger(1, ToScreen({height, 4 + height}), true);
    RunFor(0.2f);
  }
  EXPECT_NEAR(block->object->Rotation(), 45, 1);
  EXPECT_FLOAT_EQ(Global::main->camera->orthographicSize, 6);
}

TEST_F(DragTest, GentleDragLeavesAHeavyBodyBehindAndNothingMovesAnUndraggableOne) {
  const auto distanceDragged = [this](Body body) {
    PressAt({0, 4});
    SweepTo({3, 4}, 30);
    LetGo();
    // The position is read before the body is destroyed, and the extra frame clears the spot for
    // the next body.
    const float x = body->object->Position().x;
    Destroy(body->object);
    Frames();
    return x;
  };
  const Body fixed = Float("Block", {0, 4});
  fixed->object->AddComponent<Undraggable>();
  EXPECT_EQ(distanceDragged(fixed), 0);

  Controller().SetToolByTypeName("GentleDragTool");
  EXPECT_GT(distanceDragged(Float("Blade", {0, 4})), 2);
  EXPECT_LT(distanceDragged(Float("Beam", {0, 4})), 0.5f);
}

TEST_F(DragTest, ABodyReleasedOverTheInterfaceFalls) {
  const Body block = Make("Block", {0, 0.5f});
  PressAt({0, 0.5f});
  SweepTo({0, 4}, 15);
  RunFor(0.3f);
  // The pointer is on a widget when the button comes up, so the drag must notice a release that
  // the world itself does not receive.
  MoveMouse(WidgetCentre("Powers tab"));
  Frames(2);
  LetGo();
  EXPECT_TRUE(RunUntil([&] { return block->object->Position().y < 1; }, 2));
}

TEST_F(DragTest, WhilePausedTheSelectionMovesAsOneAndSnaps) {
  const std::vector<Body> blocks{Float("Block", {0.1f, 4}), Float("Block", {2, 4}), Float("Block", {4, 4})};
  blocks[0]->object->SetRotation(4);
  Frames(2);
  Pause();
  Selection().Select(blocks);
  SetAction("snap", true);
  PressAt({0.1f, 4});
  SweepTo({1.1f, 5}, 10);
  const Vec2 place = blocks[0]->object->Position();
  // A point already on the grid is left where it is by snapping, so comparing the place with its
  // own snapped value tests that it lies on the grid.
  EXPECT_LT(Distance(place, SnapToGrid(place)), 1e-3f);
  EXPECT_LT(Distance(place, {1.1f, 5}), 0.5f);

  HoldAction("left", 0.4f);
  const float angle = blocks[0]->object->Rotation();
  EXPECT_GT(angle, 10);
  EXPECT_NEAR(angle, Utils::Snap(angle, 15), 1e-3f);
  // The gap was 2 - 0.1 = 1.9 at the start. Moving and turning the selection as one keeps it,
  // whereas snapping each block by itself could change it.
  EXPECT_NEAR(Distance(blocks[0]->object->Position(), blocks[1]->object->Position()), 1.9f, 1e-3f);
  EXPECT_NEAR(Distance(blocks[1]->object->Position(), blocks[2]->object->Position()), 2, 1e-3f);
}

TEST_F(DragTest, KeysActivateAndDeleteTheHeldSelection) {
  const std::vector<Body> blocks{Float("Block", {0, 4}), Float("Block", {2, 4}), Float("Block", {4, 4})};
  blocks[2]->Deletable = false;
  Frames(2);
  int uses = 0;
  int heldUses = 0;
  blocks[1]->OnSingleUse.Add(nullptr, [&] { ++uses; });
  blocks[1]->OnContinuousUse.Add(nullptr, [&] { ++heldUses; });

  // Nothing is held or selected yet, so this activation goes to the body under the pointer.
  PointAt({2, 4});
  Frames(2);
  TapAction("activateDirect");
  EXPECT_EQ(uses, 1);

  Selection().Select(blocks);
  PressAt({0, 4});
  HoldAction("activateDirect", 0.5f);
  // The block at x = 2 is used although the one at x = 0 is held, because both are selected. A
  // hold counts as one single use, however long it lasts.
  EXPECT_EQ(uses, 2);
  EXPECT_NEAR(heldUses, 20, 2);

  Notifications();
  TapAction("delete");
  EXPECT_THAT(Notifications(), testing::ElementsAre("<b>BLOCK</b> removed"));
  // The selection still lists the deleted bodies, so its full count stays 3 and only the live list
  // shrinks to the undeletable block.
  EXPECT_EQ(Selection().LiveObjects(), std::vector{blocks[2]});
  EXPECT_EQ(Selection().SelectedObjects().size(), 3u);
}

TEST_F(DragTest, CopyAndPasteKeepTheLayoutAndUndoAsOne) {
  std::vector<Body> crates;
  for (const float x : {-1.f, 1.f, 3.f}) {
    const Ref<GameObject> crate = SpawnItem("Crate", {x, 1});
    // The crates are given the asset they come from here, before they are copied.
    crate->GetOrAddComponent<SerialiseInstructions>()->OriginalSpawnableAsset =
        Load<SpawnableAsset>("SpawnableAssets/Crate");
    crates.push_back(crate->GetComponent<PhysicalBehaviour>());
  }
  Frames(2);
  Pause();
  Selection().Select(crates);
  const auto& bodies = Global::main->PhysicalObjectsInWorld;
  const size_t before = bodies.size();
  Notifications();

  PointAt({1, 1});
  TapAction("copy");
  // The pointer moves 4 units up between copy and paste, and the pasted crates are shifted by the
  // same amount.
  PointAt({1, 5});
  TapAction("paste");
  ASSERT_EQ(bodies.size(), before + 3);
  // The newest body is matched with the last crate, so pasting has to keep the order as well as
  // the layout.
  EXPECT_LT(Distance(bodies.back()->object->Position(), crates[2]->object->Position() + Vec2(0, 4)), 0.05f);
  TapAction("undo");
  EXPECT_EQ(bodies.size(), before);
  EXPECT_THAT(Notifications(),
              testing::ElementsAre("Copied 3 objects", "Pasted 3 objects", "<b>PASTE</b> removed"));
}

}  // namespace
}  // namespace game
