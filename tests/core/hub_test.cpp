/*
 * Drives the hub as a player would, through named actions pressed and released over frames, and as
 * other code would, through direct calls. The results are read back from shared state: the global
 * time scale, the pitch and mixer group of bodies, the pause menu and the hub's neighbour lists.
 * Bodies join the hub with a later frame, so tests run frames between creating them and querying.
 * The time tests also let time pass after a key, because the scale glides to its target instead of
 * jumping.
 */
#include "core/hub/exist_in_detail_view.h"
#include "core/messages.h"
#include "core/physical/body_test.h"
#include "frontend/shell/menu_controller.h"

namespace game {
namespace {

using testing::ElementsAre;

class HubTest : public BodyTest {
 protected:
  // Holds the action down for one call of Frames and releases it for a second one, so code that
  // polls the action sees both edges.
  void Press(std::string_view action) {
    for (bool down : {true, false}) {
      SetAction(action, down);
      Frames();
    }
  }

  Global& hub = *Global::main;
};

TEST_F(HubTest, PauseAndSlowMotionEaseTimeAndPitch) {
  const Body body = Make("Beam", {0, 50});
  Frames(2);
  TakeLog();
  Press("time");
  Frames(10);
  // Between 0.04 and 0.08 the scale is well on its way from 1 to 0 but has not arrived, which
  // shows that the pause is eased.
  EXPECT_NEAR(Time::Scale(), 0.06f, 0.02f);
  EXPECT_FALSE(body->rigidbody->Interpolated());

  Press("slowmo");
  RunFor(1);
  EXPECT_EQ(Time::Scale(), 0);
  // Slow motion was chosen during the pause and left the scale at 0. Unpausing must now lead to
  // 0.2, not back to 1.
  Press("time");
  RunFor(1);
  EXPECT_FLOAT_EQ(Time::Scale(), 0.2f);
  EXPECT_FLOAT_EQ(body->MainAudioSource()->pitch, 0.2f);
  EXPECT_EQ(body->MainAudioSource()->mixerGroup, hub.SoundEffects);
  EXPECT_THAT(TakeLog().notifications, ElementsAre("Paused", "Slow motion enabled", "Unpaused"));

  OpenScene("Menu");
  EXPECT_EQ(Time::Scale(), 1);
}

TEST_F(HubTest, ShardsAndDetachedPartsSoundSlowInSlowMotion) {
  const Ref<GameObject> pane = Instantiate(Load<Prefab>("Items/GlassPane"), Vec2(-5, 1));
  Instantiate(Load<Prefab>("Items/BallAndTether"), Vec2(5, 1));
  Frames(2);
  pane->Send<msg::Break>({});
  Press("slowmo");
  RunFor(1);
  for (const Body body : hub.PhysicalObjectsInWorld) {
    if (body->object->isStatic) continue;
    EXPECT_FLOAT_EQ(body->MainAudioSource()->pitch, 0.2f) << body->object->Path();
    EXPECT_EQ(body->MainAudioSource()->mixerGroup, hub.SoundEffects) << body->object->Path();
  }
}

TEST_F(HubTest, AnOverlayEndsOnlyItsOwnPause) {
  // Closing the overlay restores the earlier state: false goes to true and back to false, while a
  // game that was already paused stays paused throughout.
  for (bool pausedBefore : {false, true}) {
    hub.SetPaused(pausedBefore);
    hub.OnGameOverlayActivated(true);
    EXPECT_TRUE(hub.Paused());
    hub.OnGameOverlayActivated(false);
    EXPECT_EQ(hub.Paused(), pausedBefore);
  }
}

TEST_F(HubTest, ThePauseMenuAndBlockersHoldBackHotKeys) {
  Press("pause");
  EXPECT_TRUE(hub.GetPausedMenu() && hub.PauseMenu->IsActive());
  Press("slowmo");
  TapKey(Key::F1);
  Press("pause");
  EXPECT_TRUE(hub.GetPausedMenu()) << "it closes only from its main page";
  MenuController::SetPage("Main");
  Press("pause");
  EXPECT_FALSE(hub.GetPausedMenu());

  hub.AddUiBlocker();
  Press("pause");
  Press("slowmo");
  EXPECT_FALSE(hub.GetPausedMenu() || hub.SlowMotion);
}

TEST_F(HubTest, TheDetailViewShowsWhatExistsOnlyThere) {
  const Ref<GameObject> label = CreateObject("Label");
  label->AddComponent<ExistInDetailView>();
  Frames();
  EXPECT_FALSE(label->IsActive());
  // The label is inactive by now, so the toggle has to reach its component although its object is
  // switched off.
  Press("toggleLimbStatus");
  EXPECT_TRUE(label->IsActive());
}

TEST_F(HubTest, NeighbourQueriesListACellUpToItsCapacityWithoutBodiesThatLeftPlay) {
  // The expected cells fit a width of 1.5 with rounding to the nearest and ties to even: 3.75 /
  // 1.5 = 2.5 gives 2, 2.25 / 1.5 = 1.5 also gives 2, and -0.5 gives 0.
  EXPECT_EQ(NeighbourIndex::GetChunkAt({3.75f, 2.25f}), Vec2i(2, 2));
  EXPECT_EQ(NeighbourIndex::GetChunkAt({-0.75f, 1.5f}), Vec2i(0, 1));

  const Vec2 centre{3, 30};
  std::vector<Body> bodies;
  // Two bodies more than the 128 a cell can list. The query for a body leaves that body out, hence
  // 127, and the last one listed by position is number 127.
  for (int i = 0; i < 130; ++i) {
    bodies.push_back(Float("Block", centre));
    bodies.back()->object->SetLayer(Layer::Debris);
  }
  Frames(2);
  if (Time::FrameCount() % 2 != 0) Frames();  // the filing now lasts two frames

  EXPECT_EQ(hub.GetPhysicsObjectsNear(*bodies[0]).size(), 127u);
  EXPECT_EQ(hub.GetPhysicsObjectsNearPosition(centre, 0).back(), bodies[127]);
  Destroy(bodies[0]->object);
  bodies[1]->Disintegrate();
  Frames();
  // Two of the 128 listed bodies have left play and are filtered out of the existing filing; the
  // two that did not fit have not moved up. The accurate query below repeats the list for each
  // lattice point in the cell, without removing duplicates.
  EXPECT_EQ(hub.GetPhysicsObjectsNearPosition(centre, 0).size(), 126u);
  // Of the lattice's nine points, the four within half a unit are in that cell.
  EXPECT_EQ(hub.GetPhysicsObjectsNearPositionAccurate(centre, 2.5f).size(), 4 * 126u);
  EXPECT_TRUE(hub.GetPhysicsObjectsNearPositionAccurate(centre, 0).empty());
}

}  // namespace
}  // namespace game
