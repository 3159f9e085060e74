/*
 * Builds a car wired to a push button, saves both through the dialog, loads the scene anew and
 * places the saved contraption from its tile. A crate dropped on the button then has to switch the
 * engine of the placed car, which shows that the wire came back joined to both ends.
 */
#include "core/freeze_stack.h"
#include "interaction/connections/connections_test.h"
#include "interaction/context_menu/save_dialog.h"
#include "machines/signals/use_wire.h"
#include "machines/vehicles/car.h"

namespace game {
namespace {

using CarContraptionTest = ConnectionsTest;

TEST_F(CarContraptionTest, AButtonWiredToACarStillSwitchesItsEngineAfterASaveAndARestart) {
  const Ref<GameObject> car = SpawnItem("Car", {2, 1.3f});
  const Ref<GameObject> button = SpawnItem("Push button", {-1.5f, 0.3f});
  RunFor(0.5f);
  ASSERT_TRUE(
      Lay<UseWireBehaviour>("UseWireTool", button->Position() + Vec2(0.27f, -0.03f), car->Position()));
  Pause();
  OpenSaveDialog({car, button}, {0, 1});
  Frames(2);
  TypeText("Remote car");
  Click("Save");
  Frames(2);

  OpenScene("Sandbox");
  LookAt({0, 4}, 6);
  Click("Local page");
  Click("Remote car tile");
  PointAt({0, 1.5f});
  TapAction("spawnRight");
  RunFor(1.5f);
  const Ref<CarBehaviour> placed = FindComponent<CarBehaviour>();
  ASSERT_TRUE(placed);
  // Frozen, it stays where it is, and does not drag the button away on its wire.
  FreezeStackController::RequestFreeze(placed->Phys->rigidbody);
  Frames();
  // Only changes against this state are checked, so the test does not depend on whether the engine
  // was on when the contraption landed. The first press flips it, lifting the crate leaves it, and
  // the second press flips it back.
  const bool before = placed->Activated;
  const Ref<GameObject> pressed = FindObject("Push button");
  ASSERT_TRUE(pressed);
  const Ref<GameObject> weight = SpawnItem("Crate", pressed->Position() + Vec2(0, 1));
  RunFor(1);
  EXPECT_NE(placed->Activated, before);
  // Let go and pressed again, it switches the engine back.
  Destroy(weight);
  RunFor(1);
  EXPECT_NE(placed->Activated, before);
  SpawnItem("Crate", pressed->Position() + Vec2(0, 1));
  RunFor(1);
  EXPECT_EQ(placed->Activated, before);
}

}  // namespace
}  // namespace game
