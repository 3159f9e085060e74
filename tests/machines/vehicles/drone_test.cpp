/*
 * Puts a spawned quadcopter through flight, steering, grabbing, wiring, rotor wounds, saving and
 * its control panel, and reads the results from its fields, its body and the objects around it.
 * The fixture spawns the drone, lets a frame pass and switches it on unless told otherwise. Tests
 * then set the control flags directly or reach them through key actions, menu entries and panel
 * buttons. Simulated time passes through Frames and RunFor, so the effects of resizing, destroying
 * or letting go are read after one of those. Where one step or one knock has to be exact, the
 * drone's own handler is called by hand.
 */
#include "machines/vehicles/drone.h"

#include "bodies/limb/limb_behaviour.h"
#include "core/messages.h"
#include "engine/physics/collision.h"
#include "engine/physics/joint.h"
#include "engine/reflect/describe.h"
#include "engine/ui/image.h"
#include "frontend/localization/localized_labels.h"
#include "frontend/mobile/joystick.h"
#include "interaction/connections/connections_test.h"
#include "interaction/context_menu/context_menu_options.h"
#include "machines/damage/damagable_machinery.h"
#include "machines/signals/signal_tally.h"
#include "state/contraptions/contraption_serialiser.h"
#include "state/object_state_converter.h"
#include "weapons/ballistics/shot.h"
#include "weapons/firearms/firearm.h"
#include "world/view/camera_control.h"

namespace game {

/// Keeps the shots that its object takes.
class ShotDiary : public Component {
 public:
  // The type is written with its namespace because the method named Shot hides the plain name
  // inside this class. Shots are kept in order of arrival, so the last element is the latest.
  std::vector<game::Shot> shots;

  void Shot(const game::Shot& shot) { shots.push_back(shot); }
};

// Binds the method to the shot message, which is how the diary comes to hear of the shots its
// object is sent.
COMPONENT(ShotDiary) { type.Receives<msg::Shot>(&ShotDiary::Shot); }

namespace {

class DroneTest : public ConnectionsTest {
 protected:
  // The frame between spawning and activating gives the new object time to start before its first
  // use. Pass false for a drone that should lie, fall or be held in place by the test itself.
  Ref<Drone> Spawn(Vec2 position, bool on = true) {
    const Ref<Drone> drone = SpawnItem("Quadcopter", position)->GetComponent<Drone>();
    Frames();
    if (on) Activate(drone->object);
    return drone;
  }

  static Rigidbody& BodyOf(const Drone& drone) { return *drone.phys->rigidbody; }

  // Returns a reference into the menu's own list, so use it at once rather than keeping it. A menu
  // without the entry throws, which ends the test there instead of handing back something
  // unusable.
  static ContextMenuButton& AttachButton(const Drone& drone) {
    for (ContextMenuButton& button : drone.phys->ContextMenuOptions->Buttons)
      if (button.Identity == "attach_bttn") return button;
    throw std::logic_error("no grab entry");
  }
  // The label comes from a getter, so it is worked out anew at each call and follows the drone's
  // present state.
  static std::string AttachLabel(const Drone& drone) { return AttachButton(drone).LabelGetter(); }
  static void PressAttach(const Drone& drone) {
    for (const auto& action : AttachButton(drone).Actions) action();
  }
  // Unlike AttachButton, an identity that matches no entry is passed over in silence, so the
  // caller's next expectation has to notice it.
  static void Choose(const Drone& drone, std::string_view identity) {
    for (ContextMenuButton& button : drone.phys->ContextMenuOptions->Buttons)
      if (button.Identity == identity)
        for (const auto& action : button.Actions) action();
  }

  /// A pistol lying on the floor, and the drone come down on top of it.
  std::pair<Ref<Drone>, Body> LandedOnAPistol() {
    // The pistol gets a second to settle before the drone, switched off, is dropped over it, and
    // the drone gets another to come to rest. Callers receive both lying still, with the pistol
    // within the drone's reach.
    const Body pistol = SpawnItem("Pistol", {0, 0.2f})->GetComponent<PhysicalBehaviour>();
    RunFor(1);
    const Ref<Drone> drone = Spawn({0, 0.7f}, false);
    RunFor(1);
    return {drone, pistol};
  }
};

TEST_F(DroneTest, SwitchedOnItHoldsItsHeightBrakesItsDriftAndLevelsItselfAndSwitchedOffItFalls) {
  const Ref<Drone> drone = Spawn({0, 4});
  Rigidbody& body = BodyOf(*drone);
  // It starts with both a sideways speed and a tilt, so a level, still drone at the end must be
  // the result of its own corrections and not of an undisturbed start.
  body.SetVelocity({3, 0});
  body.SetRotation(25);
  RunFor(4);
  EXPECT_NEAR(drone->object->Position().y, 4, 0.3f);
  EXPECT_LT(std::abs(body.Velocity().x), 0.2f);
  EXPECT_NEAR(WrapAngle(body.Rotation()), 0, 1);
  EXPECT_NEAR(drone->propellerFactor, 1, 0.01f);
  EXPECT_TRUE(drone->audioSource->IsPlaying());
  EXPECT_NEAR(drone->audioSource->volume, 1, 0.01f);

  // A use toggles it, so this second one switches it off. Two seconds cover both the fall and the
  // winding down of the rotors.
  Activate(drone->object);
  RunFor(2);
  EXPECT_LT(drone->object->Position().y, 0.5f);
  EXPECT_LT(drone->propellerFactor, 0.01f);
}

// One row of the table below: the controls held and what they should lead to. A zero in travel
// leaves that axis unchecked; it does not say that the drone stays still along it.
struct Steering {
  std::string_view held;  // of "u", "d", "l", "r"
  // Negative leans to the right, as in the row that holds only "r".
  float tilt;             // degrees
  // The propeller factor to expect, where a drone merely holding its height has 1.
  float intensity;
  Vec2 travel;  // the sign of its motion along each axis
};

// GoogleTest finds this by argument-dependent lookup and prints the held letters for a failing
// row; without it the row would show as raw bytes.
void PrintTo(const Steering& steering, std::ostream* out) { *out << steering.held; }

class DroneSteeringTest : public DroneTest, public testing::WithParamInterface<Steering> {};

TEST_P(DroneSteeringTest, UnderControlItTiltsIntoItsTravel) {
  const Steering& steering = GetParam();
  // High up, so that the rows that fly down have room above the floor.
  const Ref<Drone> drone = Spawn({0, 12});
  RunFor(0.5f);
  drone->controlling = true;
  // Each letter is looked up on its own, so "ud" sets both flags and leaves it to the drone which
  // of them wins.
  drone->moveUp = steering.held.find('u') != std::string_view::npos;
  drone->moveDown = steering.held.find('d') != std::string_view::npos;
  drone->moveLeft = steering.held.find('l') != std::string_view::npos;
  drone->moveRight = steering.held.find('r') != std::string_view::npos;
  // Taken after the half second of settling, so that the distance below is due to the steering
  // alone.
  const Vec2 start = drone->object->Position();
  RunFor(1.2f);
  EXPECT_NEAR(WrapAngle(BodyOf(*drone).Rotation()), steering.tilt, 1);
  EXPECT_NEAR(drone->propellerFactor, steering.intensity, 0.01f);
  const Vec2 moved = drone->object->Position() - start;
  // Multiplying by the expected sign lets one comparison serve both directions: a move of -0.5
  // with a travel of -1 gives 0.5, which passes, while a move the wrong way gives a negative
  // number.
  for (const int axis : {0, 1}) {
    if (steering.travel[axis] == 0) continue;
    EXPECT_GT(moved[axis] * steering.travel[axis], 0.3f) << "along axis " << axis;
  }
}

// With left and right held together the lean is 0, yet the drone is still expected to travel left.
INSTANTIATE_TEST_SUITE_P(Drone, DroneSteeringTest,
                         testing::Values(Steering{"r", -30, 1.25f, {1, 0}}, Steering{"l", 30, 1.25f, {-1, 0}},
                                         Steering{"lr", 0, 1.25f, {-1, 0}}, Steering{"u", 0, 1.25f, {0, 1}},
                                         // Up wins, but the rotors only speed up as for the way down.
                                         Steering{"ud", 0, 1.1f, {0, 1}}, Steering{"d", 0, 1.1f, {0, -1}},
                                         // Flying down, it leans away from its travel.
                                         Steering{"dl", -30, 1.35f, {-1, -1}}));

TEST_F(DroneTest, ItPushesWithTheSquareOfItsScaleTheSameWayRoundWhenMirrored) {
  for (const float scale : {1.f, 2.f, -1.f}) {
    SCOPED_TRACE(scale);
    const Ref<Drone> drone = Spawn({0, 5});
    // Only x takes the sign, which mirrors the drone without turning it upside down.
    drone->object->SetLocalScale({scale, std::abs(scale)});
    Frames();
    drone->controlling = true;
    drone->moveRight = true;
    // Any speed left from hovering could add a braking force to the one being measured.
    BodyOf(*drone).SetVelocity({});
    // Stepped by hand so that the force can be read while it is still pending, before the
    // simulation uses it up.
    drone->OnPhysicsStep();
    // Scale 2 gives four times the force. Scale -1 gives the plain force, still positive, so
    // "right" stays right for a mirrored drone.
    EXPECT_NEAR(BodyOf(*drone).PendingForce().x, Drone::sideMoveSpeed * scale * scale, 0.01f);
    Destroy(drone->object);
    Frames();
  }
}

TEST_F(DroneTest, OnlyAHardKnockForItsSizeHarmsIt) {
  for (const auto& [scale, health] : {std::pair{1.f, 8.5f}, {2.f, 10.f}}) {
    const Ref<Drone> drone = Spawn({0, 5}, false);
    drone->object->SetLocalScale({scale, scale});
    Frames();
    // Made-up contacts passed straight to the handler give exact impulses, which a real crash
    // would not. The same pair leaves 8.5 health at scale 1 and 10 at scale 2.
    const ContactPoint contacts[] = {{.normalImpulse = 1.5f}, {.normalImpulse = 2.5f}};
    Collision knock;
    knock.contacts = contacts;
    drone->OnCollisionEnter2D(knock);
    EXPECT_FLOAT_EQ(drone->machinery->Health, health) << scale;
    Destroy(drone->object);
  }
}

TEST_F(DroneTest, ItGrabsWhatLiesBeneathItUsesItAndLetsItGo) {
  auto [drone, pistol] = LandedOnAPistol();
  const Ref<FirearmBehaviour> gun = pistol->object->GetComponent<FirearmBehaviour>();
  // Counts the uses that reach the pistol, apart from whether it fires. It is added before the
  // drone can pass any on.
  const Ref<SignalTally> tally = pistol->object->AddComponent<SignalTally>();
  Activate(drone->object);
  drone->controlling = true;
  TapAction("droneAttach");
  ASSERT_TRUE(drone->attached);
  EXPECT_EQ(drone->attachedObjects, std::vector{pistol});
  EXPECT_EQ(AttachLabel(*drone), "Drop");

  // Laden, it climbs more slowly.
  drone->moveUp = true;
  RunFor(1);
  drone->moveUp = false;
  EXPECT_GT(pistol->object->Position().y, 1.2f);
  // Holding the key for half a second must give one single use, hence one shot, along with a
  // stream of continuous uses.
  HoldAction("droneActivate", 0.5f);
  EXPECT_EQ(gun->ShotIndex(), 1);
  EXPECT_EQ(tally->Uses(), 1);
  EXPECT_GT(tally->ContinuousUses(), 10);

  TapAction("droneAttach");
  // The flag is read right after the tap, the joints and the fall a second later. The drone must
  // still be above 1.2 then, which shows that the pistol was let go and that the two did not come
  // down together.
  EXPECT_FALSE(drone->attached);
  RunFor(1);
  EXPECT_TRUE(drone->joints.empty());
  EXPECT_LT(pistol->object->Position().y, 0.5f);
  EXPECT_GT(drone->object->Position().y, 1.2f);

  // Nothing is within reach up there.
  TapAction("droneAttach");
  EXPECT_FALSE(drone->attached);
  EXPECT_EQ(AttachLabel(*drone), "Attach");
}

TEST_F(DroneTest, AResizedDroneReachesFurtherAndACopyGrabsAgain) {
  const Body block = Float("Block", {0, 3});
  const Ref<Drone> drone = Spawn({0, 3.8f}, false);
  // Without gravity the drone stays 0.8 above the block's centre. That is out of reach at scale 1
  // and within reach at scale 2, so the two Attach calls differ in size alone.
  drone->phys->rigidbody->SetGravityScale(0);
  drone->Attach();
  EXPECT_FALSE(drone->attached);
  drone->object->SetLocalScale({2, 2});
  Frames();
  drone->Attach();
  ASSERT_TRUE(drone->attached);

  // Only the drone is saved, not the block. The copy therefore has to take hold of the block that
  // is still in the world, which the last expectation checks.
  const auto states = ObjectStateConverter::Convert(std::vector<Ref<GameObject>>{drone->object}, {0, 0});
  Destroy(drone->object);
  Frames();
  const auto copies = ObjectStateConverter::Convert(states, {0, 0});
  Frames();
  // Has to stop the test on failure, because the next line indexes the first copy.
  ASSERT_EQ(copies.size(), 1u);
  const Ref<Drone> copy = copies[0]->GetComponent<Drone>();
  EXPECT_TRUE(copy->attached);
  EXPECT_EQ(copy->attachedObjects, std::vector{block});
}

TEST_F(DroneTest, AMirroredDroneSavedInFlightComesBackFromTheFileFlyingUnderTheKeys) {
  const Ref<GameObject> original = SpawnItem("Quadcopter", {0, 4}, true);
  Frames();
  Activate(original);
  original->GetComponent<Drone>()->controlling = true;
  RunFor(0.5f);
  ContraptionSerialiser::SaveContraption(
      "Drone", ObjectStateConverter::Convert(std::vector<Ref<GameObject>>{original}, original->Position()));
  // The original is removed before loading, so that the key held later can move only the loaded
  // drone.
  Destroy(original);
  Frames();
  const auto saved = ContraptionMetaData::Read(ContraptionMetaData::GetPath("Drone"));
  const auto loaded =
      ObjectStateConverter::Convert(ContraptionSerialiser::LoadContraption(saved).ObjectStates, {0, 6});
  ASSERT_EQ(loaded.size(), 1u);
  const Ref<Drone> drone = loaded[0]->GetComponent<Drone>();
  // A negative x scale is what mirroring looks like here, so this shows that it came through the
  // file.
  EXPECT_LT(drone->object->LocalScale().x, 0);
  RunFor(1);
  // The states were taken relative to the drone's own position, so loading at {0, 6} puts it at 6
  // and not at 4 + 6 = 10. Nothing activates it after loading, so hovering there means it came
  // back switched on.
  EXPECT_NEAR(drone->object->Position().y, 6, 0.3f);
  const float x = drone->object->Position().x;
  // The test does not set controlling on the loaded drone; the key has to find it as the file left
  // it.
  HoldAction("droneMoveRight", 0.5f);
  EXPECT_GT(drone->object->Position().x, x + 0.5f);
}

TEST_F(DroneTest, AWireAloneHoldsItAttachedUntilItIsDropped) {
  const Ref<Drone> drone = Spawn({0, 4}, false);
  drone->phys->rigidbody->SetGravityScale(0);
  Hang("Light bulb", {3, 4});
  const Ref<WireBehaviour> wire = Lay<WireBehaviour>("RopeTool", {0, 4}, {3, 4});
  ASSERT_TRUE(wire);
  // Nothing has been grabbed at this point: the wire by itself turns the flag on and changes the
  // label.
  EXPECT_TRUE(drone->attached);
  EXPECT_EQ(AttachLabel(*drone), "Drop");
  PressAttach(*drone);
  EXPECT_FALSE(drone->attached);
  RunFor(0.2f);
  // A Ref tests false once its object is destroyed, so this says that dropping removed the wire
  // itself.
  EXPECT_FALSE(wire);

  // A recorded wire deleted by the player is passed over.
  const Ref<WireBehaviour> second = Lay<WireBehaviour>("CableWireTool", {0, 4}, {3, 4});
  ASSERT_TRUE(second);
  Destroy(second);
  // The frame lets the destruction take effect, so that Drop meets a wire that is already gone.
  Frames();
  drone->Drop();
  EXPECT_FALSE(drone->attached);

  // The wires laid after a drone has gone reach no listener of it.
  Destroy(drone->object);
  Frames();
  EXPECT_TRUE(Lay<WireBehaviour>("RopeTool", {3, 4}, {3, 7}));
}

TEST_F(DroneTest, ItsRotorsWoundWhatTheyReachFromTheDronesSide) {
  // Its blades reach a little way into the block, which its body does not touch.
  const Body target = Float("Block", {0, 3});
  const Ref<ShotDiary> diary = target->object->AddComponent<ShotDiary>();
  // The block's underside is at 2.5, just above the drone. Turning gravity off and freezing y keep
  // the rotors at that distance, so the number and place of the shots depend on the blades alone.
  const Ref<Drone> drone = Spawn({0, 2.3f});
  drone->phys->rigidbody->SetGravityScale(0);
  drone->phys->rigidbody->SetFreezeY(true);
  RunFor(0.2f);
  // More than five in 0.2 seconds means that the wounding repeats and is not a single strike.
  // Stopping here on failure also keeps back() from being called on an empty list.
  ASSERT_GT(diary->shots.size(), 5u);
  const Vec2 zone = drone->object->TransformPoint(drone->DeathLocalStartPos);
  const game::Shot& shot = diary->shots.back();
  EXPECT_FLOAT_EQ(shot.damage, 1);
  EXPECT_FALSE(shot.CanCrush);
  EXPECT_NEAR(shot.point.y, 2.5f, 0.02f);
  EXPECT_NEAR(shot.point.x, zone.x, 0.02f);
  // The normal points down, out of the face that is turned to the drone.
  EXPECT_LT(shot.normal.y, -0.9f);

  // A broken one hurts nothing and spins down.
  drone->machinery->ForceBreak();
  RunFor(0.5f);
  // Counted half a second after the break and again half a second later; equal counts mean that
  // the shots have ended.
  const size_t shots = diary->shots.size();
  RunFor(0.5f);
  EXPECT_EQ(diary->shots.size(), shots);
  EXPECT_LT(drone->propellerFactor, 0.01f);
}

TEST_F(DroneTest, ItCutsAPersonThatItFliesInto) {
  const Ref<GameObject> person = SpawnItem("Human", {2, 1.22f});
  RunFor(1);
  const auto limbs = person->GetComponentsInChildren<LimbBehaviour>();
  // Sums over the limbs because which of them the blades meet is not fixed.
  const auto health = [&] {
    float sum = 0;
    for (Ref<LimbBehaviour> limb : limbs) sum += limb->Health;
    return sum;
  };
  const float unhurt = health();
  // The height is read after the person has had a second to settle, and lies a little below the
  // middle of the head.
  const Ref<Drone> drone = Spawn({0, person->Find("Head")->Position().y - 0.15f});
  drone->controlling = true;
  drone->moveRight = true;
  RunFor(1.5f);
  EXPECT_LT(health(), unhurt - 1);
}

TEST_F(DroneTest, UnderControlItsPanelFliesItAndGoesWithTheNextSelection) {
  const Ref<Drone> drone = Spawn({0, 4});
  Selection().Select(drone->phys);
  Choose(*drone, "control_butt");
  Frames();
  // Stops the test on failure, since the lines below go through both the joystick and the attach
  // button.
  ASSERT_TRUE(drone->controlling && drone->joystick && drone->attachButton);
  EXPECT_TRUE(Contains(Global::main->CameraControlBehaviour->CurrentlyFollowing, drone->phys));
  const Ref<Joystick> panel = drone->joystick->GetComponent<Joystick>();
  ASSERT_EQ(panel->Buttons.size(), 4u);
  EXPECT_EQ(panel->Target, drone->phys);

  // Left, up, right, down.
  bool Drone::*const held[] = {&Drone::moveLeft, &Drone::moveUp, &Drone::moveRight, &Drone::moveDown};
  for (size_t i = 0; i < 4; ++i) {
    panel->Buttons[i]->InvokeDown();
    EXPECT_TRUE((*drone).*held[i]) << i;
    panel->Buttons[i]->InvokeUp();
    EXPECT_FALSE((*drone).*held[i]) << i;
  }
  const Ref<JoystickButton> grab = drone->attachButton->GetComponent<JoystickButton>();
  EXPECT_EQ(grab->Label->LocalizedString.key, "Attach");
  EXPECT_EQ(grab->Icon->sprite, drone->attachSprite);

  // A second panel is not made while the first is there, and a button held as it goes is let go.
  Choose(*drone, "control_butt");
  Choose(*drone, "control_butt");
  Frames();
  EXPECT_EQ(FindComponents<Joystick>().size(), 1u);
  // Button 2 is right, and no release follows. The flag must therefore be cleared by the panel's
  // going, or the drone would keep flying right with nobody at the controls.
  panel->Buttons[2]->InvokeDown();
  Selection().ClearSelection();
  Frames();
  EXPECT_FALSE(panel);
  EXPECT_FALSE(drone->attachButton);
  EXPECT_FALSE(drone->controlling || drone->moveRight);

  // A panel that outlives its drone presses nothing.
  Selection().Select(drone->phys);
  Choose(*drone, "control_butt");
  Frames();
  const Ref<Joystick> second = drone->joystick->GetComponent<Joystick>();
  // The drone goes first while its panel is still up, so the press below finds no drone behind it.
  Destroy(drone->object);
  Frames();
  second->Buttons[0]->InvokeDown();
  Selection().ClearSelection();
  Frames();
  EXPECT_FALSE(second);
}

}  // namespace
}  // namespace game
