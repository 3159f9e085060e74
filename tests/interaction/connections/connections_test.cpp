/*
 * Lays wires, pins and phase links by simulated drags and checks how they hold, look, sound, copy
 * and go away. Most tests place bodies first, then let Lay drag a named tool between two world
 * points, which gives the new connection or nothing. A reference to a destroyed object tests
 * false, and that is how the tests see a connection break or be deleted. Frames are run between an
 * action and a check that depends on the simulation or the drawing.
 */
#include "interaction/connections/connections_test.h"

#include "core/messages.h"
#include "engine/physics/queries.h"
#include "engine/render/material.h"
#include "engine/render/particles/particle_system.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/rehearsal.h"
#include "frontend/stats/local_stats.h"
#include "interaction/connections/phase_link.h"
#include "interaction/connections/pin.h"
#include "interaction/connections/wires/energy_wire.h"
#include "interaction/connections/wires/ropes.h"
#include "machines/power/antenna.h"
#include "machines/sound/antenna.h"
#include "mods/mod_api.h"
#include "state/contraptions/thumbnail_creator.h"
#include "state/object_state_converter.h"
#include "world/maps/map_light.h"

namespace game {
namespace {

// One row of the table that EveryWire runs through. Two tools may share a component, as both
// spring wires do, so the tool is what tells the rows apart.
struct Kind {
  const char* tool;
  const char* component;
  /// The clips that it fastens with.
  const char* attach;
  /// The clips that it breaks with; null if it holds any load.
  const char* snap = nullptr;
};

// GoogleTest finds this by its name and argument types, and prints the tool for a failed row in
// place of raw bytes.
void PrintTo(const Kind& kind, std::ostream* out) { *out << kind.tool; }

class EveryWire : public ConnectionsTest, public testing::WithParamInterface<Kind> {};

INSTANTIATE_TEST_SUITE_P(
    Connections, EveryWire,
    testing::Values(Kind{"RopeTool", "RopeBehaviour", "AttachRope", "RopeSnap"},
                    Kind{"CableWireTool", "CableBehaviour", "AttachMetal"},
                    Kind{"RigidWireTool", "RigidWireBehaviour", "AttachMetal"},
                    Kind{"WoodStrutTool", "WoodStrutBehaviour", "AttachWood", "StrutSnap"},
                    Kind{"SpringWireTool", "SpringCableBehaviour", "AttachSpring"},
                    Kind{"StrongSpringWireTool", "SpringCableBehaviour", "AttachSpring"},
                    Kind{"BandageWireTool", "AppliedBandageBehaviour", "AttachRope"},
                    Kind{"SliderTool", "SliderJointWireBehaviour", "AttachMetal"},
                    Kind{"FixedCableTool", "FixedCableBehaviour", "AttachMetal"},
                    Kind{"SteelBindingTool", "SteelBindingBehaviour", "AttachMetal", "SteelSnap"},
                    Kind{"WoodenBindingTool", "WoodenBindingBehaviour", "AttachWood", "BattenSnap"},
                    Kind{"EnergyWireTool", "EnergyWireBehaviour", "AttachPlug"},
                    Kind{"CopperWireTool", "CopperWireBehaviour", "AttachPlug", "CopperSnap"},
                    Kind{"HeatPipeTool", "HeatPipeBehaviour", "AttachMetal"},
                    Kind{"BloodWireTool", "BloodWireBehaviour", "AttachSoft"},
                    Kind{"DestructibleRedUseWireTool", "UseWireBehaviour", "AttachPlug", "SignalWireSnap"}));

// Takes one wire through paste, undo, deletion and slicing in a single sandbox. The steps share
// one undo history, so their order matters: a new step that adds an entry changes what the later
// undos take back.
TEST_P(EveryWire, IsLaidCopiedUndoneDeletedAndSliced) {
  const Body a = Hang("Metal block", {0, 2}), b = Hang("Metal block", {3, 2});
  const auto wire = Lay<WireBehaviour>(GetParam().tool, {0, 2}, {3, 2});
  ASSERT_TRUE(wire);
  EXPECT_EQ(wire->GetType().name, GetParam().component);
  // A finite break force must go together with a snap sound in the table, so a row without one
  // also claims that the wire cannot break under load.
  EXPECT_EQ(wire->untypedJoint->breakForce < kInfinity, GetParam().snap != nullptr);
  EXPECT_EQ(TakeSounds(GetParam().attach).size(), 1u) << "it is heard fastening";

  CopyAndPaste({a, b}, {0, 3});
  ASSERT_EQ(Count<WireBehaviour>(), 2);
  EXPECT_TRUE(TakeSounds("Attach").empty()) << "but not when it is copied";
  // The original comes first in the list, so index 1 is the pasted wire.
  const Ref<WireBehaviour> copy = FindComponents<WireBehaviour>()[1];
  // The paste is shifted by (0, 3), so the far block of the copy is at (3, 5) and the middle of
  // its wire at (1.5, 5). A copy still joined to the original block would give (3, 2).
  EXPECT_LT(Distance(copy->untypedJoint->ConnectedBody()->object->Position(), {3, 5}), 0.1f);
  EXPECT_EQ(copy->untypedJoint->breakForce, wire->untypedJoint->breakForce);
  EXPECT_EQ(copy->untypedJoint->CollideConnected(), wire->untypedJoint->CollideConnected());
  EXPECT_TRUE(copy->lineRenderer->material && copy->lineRenderer->material == wire->WireMaterial);
  EXPECT_LT(Distance(copy->lineRenderer->WorldBounds().Centre(), {1.5f, 5}), 0.1f);

  // The first undo takes back the paste alone, the second the laying of the original wire. Both
  // blocks outlive them.
  TapAction("undo");
  EXPECT_TRUE(wire && !copy);
  TapAction("undo");
  EXPECT_TRUE(!wire && a && b);
  // The joint and the child object that draws the wire must go with it.
  EXPECT_FALSE(a->object->GetComponent<Joint>() || a->object->Find("Wire"));

  const auto pointedAt = Lay<WireBehaviour>(GetParam().tool, {0, 2}, {3, 2});
  PointAt(pointedAt->lineRenderer->WorldBounds().Centre());
  Frames(2);
  // The wire under the pointer takes on the highlight material, and the delete action then removes
  // that wire.
  EXPECT_EQ(pointedAt->lineRenderer->material->name, "DeleteWire");
  TapAction("delete");
  EXPECT_FALSE(pointedAt);

  const auto sliced = Lay<WireBehaviour>(GetParam().tool, {0, 2}, {3, 2});
  // The message goes to one end only, which is enough to cut the wire. Kinds without a snap clip
  // are cut too, so only the sound depends on the row.
  a->object->Send<msg::Slice>();
  Frames(3);
  EXPECT_FALSE(sliced);
  if (GetParam().snap) {
    EXPECT_EQ(TakeSounds(GetParam().snap).size(), 1u);
  }

  // Neither has left an entry behind, so the next one to be undone is the spawn.
  TapAction("undo");
  // Block b was hung last, so its spawn is the newest entry left.
  EXPECT_FALSE(b);
}

TEST_F(ConnectionsTest, ACrateHangsFromARopeThatSagsShowsItsLoadAndBurnsThrough) {
  // The crate hangs in the air, so the game is paused until the rope holds it; otherwise it could
  // fall while the rope is being laid.
  Pause();
  const Body crate = SpawnItem("Crate", {2, 3})->GetComponent<PhysicalBehaviour>();
  const auto rope = Lay<RopeBehaviour>("RopeTool", {2, 7}, {2, 3});
  Global::main->SetPaused(false);
  Global::main->ToggleLimbStatus();
  RunFor(2);
  EXPECT_NEAR(crate->object->Position().y, 3, 0.05f);
  // With the limb status shown, a loaded rope loses some green from its colour. Switching the
  // status off must bring back plain white.
  EXPECT_LT(rope->lineRenderer->startColor.g, 0.99f);
  Global::main->ToggleLimbStatus();
  EXPECT_EQ(rope->lineRenderer->startColor, colors::kWhite);

  crate->object->SetPosition({2, 7});
  Frames();
  // Both ends are now at (2, 7), so the rope of length 4 hangs doubled and its middle point, index
  // 6, lies 2 below them, at 5.
  EXPECT_NEAR(rope->lineRenderer->positions[6].y, 5, 0.1f);

  const float strength = rope->untypedJoint->breakForce;
  crate->BurnProgress = 0.5f;
  Frames(2);
  // Half burnt means half the strength, within 1 unit of force. The progress is set by hand here,
  // before the real fire is lit.
  EXPECT_NEAR(rope->untypedJoint->breakForce, strength / 2, 1);
  crate->Ignite(true);
  // Burning alone has to part the rope, so the wait is long, and the snap must be heard once.
  EXPECT_TRUE(RunUntil([&] { return !rope; }, 120));
  EXPECT_EQ(TakeSounds("RopeSnap").size(), 1u);
}

TEST_F(ConnectionsTest, ASlackWireLiesOnTheFloorButSagsFreelyInTheAir) {
  const Body a = Hang("Metal block", {0, 0.6f}), b = Hang("Metal block", {3, 0.6f});
  const auto rope = Lay<RopeBehaviour>("RopeTool", {0, 0.6f}, {3, 0.6f});
  const auto signal = Lay<WireBehaviour>("UseWireTool", {0.1f, 0.7f}, {2.9f, 0.7f});
  ASSERT_TRUE(rope && signal);
  // The ends were laid 3 apart and are now 1 apart, so the rope has 2 units of slack. At a height
  // of 0.6 it has no room to hang freely.
  b->object->SetPosition({1, 0.6f});
  Frames(2);
  for (const Ref<WireBehaviour>& wire : {Ref<WireBehaviour>(rope), signal}) {
    const auto& points = wire->lineRenderer->positions;
    for (const Vec2 point : points) {
      // The ray starts above the wire and looks for the floor straight below each point, so the
      // check also holds where the floor is not level.
      const auto floor = physics::Raycast({point.x, 3}, {0, -1}, 10, Layer::Bounds);
      ASSERT_TRUE(floor);
      EXPECT_GT(point.y, floor->point.y - 0.02f)
          << wire->GetType().name << " through the floor at x " << point.x;
    }
  }

  // The same slack high in the air: two straight halves of 1.5 over a span of 1 would reach about
  // 1.41 below the ends. A middle point under 5 therefore shows that the floor no longer holds it
  // up.
  a->object->SetPosition({0, 6});
  b->object->SetPosition({1, 6});
  Frames(2);
  const auto& points = rope->lineRenderer->positions;
  EXPECT_LT(points[points.size() / 2].y, 5.f) << "three units of rope hang well below ends one apart";
}

TEST_F(ConnectionsTest, ACopyKeepsItsSlackAndItsPointOfTheWorldButNotAMissingBody) {
  const Body a = Hang("Crate", {0, 2}), b = Hang("Crate", {3, 2});
  Lay("RopeTool", {0, 2}, {3, 2});
  Lay("CableWireTool", {0, 2}, {0, 6});
  // The cable was laid 4 long, and the crate is now about 3.04 from its anchor at (0, 6). The copy
  // must keep the 4, not the present distance.
  a->object->SetPosition({0.5f, 3});
  // Only one end of the rope is copied, so no second rope appears. The cable's other end is a
  // point of the world, which moves with the paste from (0, 6) to (0, 8).
  CopyAndPaste({a}, {0, 2});
  EXPECT_EQ(Count<RopeBehaviour>(), 1);
  const Ref<CableBehaviour> copy = FindComponents<CableBehaviour>()[1];
  EXPECT_NEAR(copy->typedJoint->Distance(), 4, 0.05f);
  EXPECT_LT(Distance(copy->typedJoint->WorldConnectedAnchor(), {0, 8}), 0.05f);
  // A copy with a wrong length or anchor would be pulled at once, which would show as speed.
  EXPECT_LT(Length(copy->physicalBehaviour->rigidbody->Velocity()), 0.1f);

  b->Disintegrate();
  Frames(2);
  EXPECT_EQ(Count<RopeBehaviour>(), 0);
}

TEST_F(ConnectionsTest, APictureOfOneEndShowsNoWireToTheOther) {
  const Body a = Hang("Crate", {0, 2});
  Hang("Crate", {3, 2});
  Lay("RopeTool", {0, 2}, {3, 2});
  // As a saved contraption's thumbnail is taken.
  const auto pictured = ObjectStateConverter::Convert(
      ObjectStateConverter::Convert(std::vector<Ref<GameObject>>{a->object}, {}), {0, 5});
  Rehearse(pictured);
  const auto ropes = pictured.at(0)->GetComponentsInChildren<RopeBehaviour>(Search::IncludeInactive);
  ASSERT_EQ(ropes.size(), 1u);
  // The component is still there on the copy, but its line must not be drawn.
  EXPECT_FALSE(ropes[0]->lineRenderer->IsActiveAndEnabled());
  for (Ref<GameObject> root : pictured) DestroyNow(root);
}

TEST_F(ConnectionsTest, WiresOfOneKindShareADrawCallInWhateverOrderTheyWereLaid) {
  // The hall's lamps come on one after another after loading, and fresh blocks give off motes for a moment:
  // both take draw calls of their own, which must not fall between the two counts.
  for (const Ref<MapLightBehaviour> light : FindComponents<MapLightBehaviour>()) light->ActivateInstantly();
  // Waits until no particle system is alive, so that motes add nothing to a count.
  const auto settle = [&] {
    ASSERT_TRUE(RunUntil([] {
      return std::ranges::none_of(FindComponents<ParticleSystem>(),
                                  [](auto system) { return system->IsAlive(); });
    }));
  };
  // Lays two wires side by side at one height, each between its own pair of blocks, with the tools
  // in the given order.
  const auto layPair = [&](float y, std::array<const char*, 2> tools) {
    float x = 0;
    for (const char* tool : tools) {
      Hang("Metal block", {x, y});
      Hang("Metal block", {x + 2.5f, y});
      ASSERT_TRUE(Lay<WireBehaviour>(tool, {x, y}, {x + 2.5f, y})) << tool;
      x += 4;
    }
    settle();
  };
  layPair(2, {"RopeTool", "CableWireTool"});
  const int calls = Frames(1, true).drawCalls;
  // The second pair is laid in the opposite order. If wires were drawn strictly in the order of
  // laying, rope, cable, cable, rope would need more calls than the first pair did.
  layPair(4, {"CableWireTool", "RopeTool"});
  EXPECT_EQ(Frames(1, true).drawCalls, calls);
}

TEST_F(ConnectionsTest, OnlyDragsWithTheRightEndsMakeAndCountAWire) {
  Hang("Crate", {0, 2});
  int created = 0;
  ModAPI::OnWireCreated().Add(nullptr, [&] { ++created; });
  // Nothing lies under the start of this drag, so there is nothing to fasten to.
  EXPECT_FALSE(Lay("RopeTool", {3, 3}, {4, 4}));
  // Both ends of these drags fall on the same crate, which these tools refuse but the spring wire
  // below accepts.
  for (const char* tool : {"RopeTool", "SteelBindingTool", "SliderTool"})
    EXPECT_FALSE(Lay(tool, {-0.2f, 2}, {0.2f, 2})) << tool;
  // These two need a second body and do not take a point of the world as their end.
  for (const char* tool : {"UseWireTool", "PhaseLinkTool"}) EXPECT_FALSE(Lay(tool, {0, 2}, {3, 3})) << tool;
  EXPECT_TRUE(Lay("SpringWireTool", {-0.2f, 2}, {0.2f, 2}));

  // Changing the tool in the middle of a drag drops the wire that was being laid, so the release
  // adds nothing to the counts.
  PressAt({0, 2});
  SweepTo({3, 3}, 2);
  Controller().SetToolByTypeName("DragTool");
  LetGo();

  SetAction("snap", true);
  // The drag goes off at an angle of 55 and comes out at 45, with its length of 4 kept.
  const auto snapped = Lay<WireBehaviour>("RigidWireTool", {0, 2}, Vec2(0, 2) + FromAngle(55) * 4.f);
  EXPECT_LT(Distance(snapped->untypedJoint->WorldConnectedAnchor(), Vec2(0, 2) + FromAngle(45) * 4.f), 0.05f);
  // The two are the spring wire and the snapped rigid wire; refused and dropped drags count
  // nowhere.
  EXPECT_EQ(created, 2);
  EXPECT_EQ(NonSteamStatManager::Stats().GetStat(NonSteamStatManager::WiresLaid), 2);
}

TEST_F(ConnectionsTest, AFixedCableOrARigidWireLaidFarAcrossTheViewHoldsAndFlingsNothing) {
  // Zoomed out: a rattle and a metal block far apart, joined from either end by a cable too strong to break,
  // and the rattle then dragged about hard, and so a copy of the two.
  LookAt({30, 20}, 100);
  // Sweeps the held rattle for 120 frames through 20 units to each side and 15 up and down.
  // Checking in every frame catches a fling when it happens, even if the bodies settle again
  // later: neither may move 3 units in one frame, and they must stay 120 apart, give or take 1.
  const auto dragRattle = [&](Body rattle, Body block, Vec2 around, const std::string& what) {
    Controller().SetToolByTypeName("DragTool");
    PressAt(rattle->object->Position());
    Vec2 last[2] = {rattle->object->Position(), block->object->Position()};
    for (int frame = 0; frame < 120; ++frame) {
      PointAt(around + Vec2(20 * std::sin(frame * 0.1f), 15 * std::sin(frame * 0.17f)));
      Frames();
      for (const int i : {0, 1}) {
        const Vec2 now = (i ? block : rattle)->object->Position();
        ASSERT_LT(Distance(now, last[i]), 3) << what << " at frame " << frame;
        last[i] = now;
      }
      ASSERT_NEAR(Distance(rattle->object->Position(), block->object->Position()), 120, 1)
          << what << " at frame " << frame;
    }
    LetGo();
  };
  for (const char* tool : {"FixedCableTool", "RigidWireTool"}) {
    for (const bool fromRattle : {true, false}) {
      const std::string what = std::string(tool) + (fromRattle ? " from the rattle" : " from the block");
      const Body rattle = Hang("Rattle", {0, 20}), block = Hang("Metal block", {120, 20});
      const Vec2 from = fromRattle ? Vec2(0, 20) : Vec2(120, 20),
                 to = fromRattle ? Vec2(120, 20) : Vec2(0, 20);
      ASSERT_TRUE(Lay<WireBehaviour>(tool, from, to)) << what;
      dragRattle(rattle, block, {0, 20}, what);
      // An ASSERT inside the lambda leaves only the lambda, so the test has to stop itself here.
      if (HasFatalFailure()) return;

      // The speed left from the dragging is cleared before the pair is copied.
      for (const Body body : {rattle, block}) body->rigidbody->SetVelocity({});
      CopyAndPaste({rattle, block}, {0, 40});
      Body copies[2];
      for (const Ref<PhysicalBehaviour> body : FindComponents<PhysicalBehaviour>()) {
        // A copy is known as a body that is not one of the originals, and its name tells which of
        // the two it is. This relies on no other bodies being left in the scene.
        if (body != rattle && body != block) copies[body->object->Name() == "Rattle" ? 0 : 1] = body;
      }
      ASSERT_TRUE(copies[0] && copies[1]) << what;
      dragRattle(copies[0], copies[1], copies[0]->object->Position(), what + ", the copy");
      if (HasFatalFailure()) return;
      EXPECT_TRUE(TakeLog().warnings.empty()) << what;
      // All four go before the next round, which would otherwise take them for its own copies.
      for (const Body body : {rattle, block, copies[0], copies[1]}) Destroy(body->object);
      Frames(2);
    }
  }
}

TEST_F(ConnectionsTest, AFingerChoosesLaysAndDeletesARope) {
  const Body a = Hang("Crate", {0, 2}), b = Hang("Crate", {3, 2});
  Tap("Rope");
  // The finger rests on the first crate for six frames, as 0 is listed twice, and then moves to
  // the second in steps of one unit.
  for (float x : {0.f, 0.f, 1.f, 2.f, 3.f}) {
    SetFinger(0, ToScreen({x, 2}), true);
    Frames(3);
  }
  SetFinger(0, ToScreen({3, 2}), false);
  RunFor(1);
  const Ref<RopeBehaviour> rope = FindComponent<RopeBehaviour>();
  ASSERT_TRUE(rope);
  EXPECT_EQ(rope->otherPhysicalBehaviour, b);

  // The taps go to a middle point of the rope, away from both crates, so that the deletion takes
  // the rope alone.
  for (int tap = 0; tap < 2; ++tap) TapAt(ToScreen(rope->lineRenderer->positions[6]));
  Frames(3);
  Tap("Delete");
  Frames(2);
  EXPECT_TRUE(!rope && a && b);
}

TEST_F(ConnectionsTest, AMenuThatWasOpenedOnARopeLetsGoOfIt) {
  const Body crate = Hang("Crate", {0, 2});
  const auto rope = Lay<RopeBehaviour>("RopeTool", {0, 2}, {4, 2});
  Controller().SetToolByTypeName("DragTool");
  ClickAt(ToScreen(rope->lineRenderer->positions[8]), Key::MouseRight);
  ASSERT_TRUE(IsMenuOpen());
  // A click on empty space closes the rope's menu. The next menu is opened on the crate, on the
  // side away from the rope, and its Ignite must reach the crate and not the rope.
  ClickAt(ToScreen({-1, 7}));
  RunFor(1);
  ClickAt(ToScreen({-0.3f, 2.3f}), Key::MouseRight);
  Click("Ignite");
  // A fresh fire may go out by chance within a few frames, but its flames only die down.
  EXPECT_GT(crate->BurnIntensity, 0);
}

TEST_F(ConnectionsTest, EnergyWiresCarryChargeAndOnlyTheInsulatedOneFlickers) {
  float y = 0;
  for (const std::string_view tool : {"EnergyWireTool", "CopperWireTool"}) {
    y += 2;
    const Body a = Float("Block", {0, y}, "Metal"), b = Float("Block", {3, y}, "Metal");
    a->object->AddComponent<AntennaBehaviour>();
    const auto receiver = b->object->AddComponent<AntennaReceiverBehaviour>();
    const auto wire = Lay<EnergyWireBehaviour>(tool, {0, y}, {3, y});
    a->SetCharge(10);
    Frames(3);
    EXPECT_GT(b->Charge(), 5);
    // Compares two truths: the colour must have left its base for the insulated wire and must
    // still equal it for the copper one.
    EXPECT_EQ(wire->lineRenderer->startColor != wire->WireColor, tool == "EnergyWireTool");
    EXPECT_EQ(receiver->ConnectedAntennae, 1);
    // The wire is the newest entry, so this removes it while both blocks stay, and the receiver
    // must then count no antenna.
    TapAction("undo");
    EXPECT_EQ(receiver->ConnectedAntennae, 0);
  }
}

TEST_F(ConnectionsTest, APinHingesALoneBodyToTheWorld) {
  const Body wheel = Float("Block", {0, 4}), plank = Float("Plank", {3, 6});
  SetAction("snapToCenter", true);
  // The pin is set at (0.3, 4.3) but snaps to the wheel's centre at (0, 4). Off the centre, the
  // spinning wheel would swing about the pin and leave its place.
  Lay("PinTool", {0.3f, 4.3f}, {0.3f, 4.3f});
  SetAction("snapToCenter", false);
  const auto pin = Lay<PinBehaviour>("PinTool", {2.5f, 6}, {2.5f, 6});
  for (Body body : {wheel, plank}) body->rigidbody->SetGravityScale(1);
  wheel->rigidbody->SetAngularVelocity(300);
  RunFor(0.5f);
  EXPECT_LT(Distance(wheel->object->Position(), {0, 4}), 0.01f);
  EXPECT_GT(wheel->rigidbody->AngularVelocity(), 200);
  // The plank's centre is half a unit to the right of its pin, so gravity turns it clockwise,
  // which is a negative rotation.
  EXPECT_LT(plank->object->Rotation(), -20);
  EXPECT_LT(Distance(pin->SpriteChild->Position(), {2.5f, 6}), 0.03f);

  PointAt({2.5f, 6});
  Frames(2);
  EXPECT_EQ(pin->SpriteRenderer->color, colors::kRed);
  // Kept apart because the pin cannot be asked for its sprite once it is gone.
  const Ref<GameObject> sprite = pin->SpriteChild;
  TapAction("delete");
  EXPECT_TRUE(!pin && !sprite && plank);
}

TEST_F(ConnectionsTest, AWoodenPinBreaksUnderALoadAndEveryPinBySlicing) {
  const Body a = Float("Block", {0, 2}), b = Float("Block", {2, 2}), c = Float("Block", {4, 2});
  Frames();
  for (Body body : {a, b, c}) body->rigidbody->SetMass(2);
  const auto plain = Lay("PinTool", {0, 2}, {0, 2});
  const auto loaded = Lay("WoodPinTool", {2, 2}, {2, 2}), sliced = Lay("WoodPinTool", {4, 2}, {4, 2});
  // The check at the top of the second round shows that the wooden pin held 2300; it must then
  // give way at 2500. The plain pin bears the same pushes and stays whole.
  for (const float force : {2300.f, 2500.f}) {
    EXPECT_TRUE(loaded);
    for (Body body : {a, b}) body->rigidbody->AddForce({0, force});
    Frames(3);
  }
  EXPECT_TRUE(plain && !loaded && sliced);
  for (Body body : {a, c}) body->object->Send<msg::Slice>();
  Frames(3);
  EXPECT_FALSE(plain || sliced);
}

TEST_F(ConnectionsTest, PinnedBodiesStayPinnedInACopyAndLeaveNothingAfterAThumbnail) {
  Pause();
  const Body a = Hang("Crate", {1, 2}), b = Hang("Plank", {1.5f, 2});
  const auto pin = Lay<PinBehaviour>("PinTool", {1.2f, 2}, {1.2f, 2});
  // The crate and the plank overlap at (1.2, 2), so the pin joins the two and not one of them to
  // the world.
  ASSERT_TRUE(pin && pin->Other);
  EXPECT_EQ(TakeSounds("AttachMetal").size(), 1u);
  Lay("RopeTool", {1, 2.3f}, {1, 4});
  Lay("PhaseLinkTool", {1, 2.3f}, {2, 2});
  EXPECT_EQ(TakeSounds("AttachLink").size(), 1u);

  const size_t roots = RootObjects().size();
  const std::vector<Ref<GameObject>> objects{a->object, b->object};
  ThumbnailCreator::Main->CreateThumbnail(ObjectStateConverter::Convert(objects, {}), 64);
  // The thumbnail builds its own objects from the state, and none of them may stay in the scene.
  EXPECT_EQ(RootObjects().size(), roots);

  CopyAndPaste({a, b}, {0, 3});
  ASSERT_EQ(Count<PinBehaviour>(), 2);
  EXPECT_EQ(Count<PhaseLinkBehaviour>(), 2);
  const Ref<PinBehaviour> copy = FindComponents<PinBehaviour>()[1];
  // The originals are at a height of 2 and the copies at 5, so a height above 4 shows that the
  // copied pin holds the copied body.
  EXPECT_GT(copy->Joint->ConnectedBody()->object->Position().y, 4);
  // With only one of the two pinned bodies in the copy, the pin is left out.
  CopyAndPaste({pin->PhysicalBehaviour}, {0, 5});
  EXPECT_EQ(Count<PinBehaviour>(), 2);
}

TEST_F(ConnectionsTest, PhaseLinkedBodiesPassThroughEachOtherUntilADeviceIsDeleted) {
  const Body a = Float("Block", {0, 2}), b = Float("Block", {2, 2});
  const auto link = Lay<PhaseLinkBehaviour>("PhaseLinkTool", {0, 2}, {2, 2});
  EXPECT_FALSE(link->lineRenderer->IsActiveAndEnabled());
  a->rigidbody->SetVelocity({4, 0});
  // Block a has to cross the place of b at x 2 to get beyond 4, and b must not be moved by it.
  ASSERT_TRUE(RunUntil([&] { return a->object->Position().x > 4; }, 3));
  a->rigidbody->SetVelocity({});
  EXPECT_NEAR(b->object->Position().x, 2, 0.01f);

  Global::main->ToggleLimbStatus();
  // The pointer is close to the middle of b, where the link ends. The line is drawn only while the
  // limb status is shown.
  PointAt({1.95f, 2.07f});
  Frames(2);
  EXPECT_TRUE(link->lineRenderer->IsActiveAndEnabled());
  TapAction("delete");
  EXPECT_FALSE(link);
  // Sent back from beyond 4 without the link, a now runs into b and pushes it to the left.
  a->rigidbody->SetVelocity({-4, 0});
  RunFor(1);
  EXPECT_LT(b->object->Position().x, 1.9f);
}

}  // namespace
}  // namespace game
