/*
 * Drives the road vehicles and the boat motor in a running sandbox and checks how they answer
 * signals, menu choices, damage, saving and the on-screen controls. A vehicle is spawned just
 * above the floor, given time to settle, then switched on, and its position, joint motors or
 * sounds are read after some game time. The later fixtures build on the car's fixture to reuse its
 * helpers for menus, copies and parking.
 */
#include "machines/vehicles/car.h"

#include <gmock/gmock.h>

#include "core/messages.h"
#include "core/physical/physical_behaviour.h"
#include "core/physical/stabbing.h"
#include "core/pools/object_pool.h"
#include "engine/audio/audio.h"
#include "engine/audio/audio_source.h"
#include "engine/physics/collider.h"
#include "engine/physics/joint.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/shapes/line_renderer.h"
#include "frontend/mobile/joystick.h"
#include "interaction/context_menu/context_menu_options.h"
#include "interaction/selection/selection_controller.h"
#include "machines/signals/activation_propagation.h"
#include "machines/vehicles/boat_motor.h"
#include "machines/vehicles/car_paint.h"
#include "machines/vehicles/controllable_vehicle.h"
#include "machines/vehicles/ebike.h"
#include "machines/vehicles/tyre.h"
#include "state/object_state_converter.h"
#include "support/engine_test.h"
#include "weapons/ballistics/shot.h"

namespace game {
namespace {

class CarTest : public SandboxTest {
 protected:
  CarTest() {
    LookAt({0, 3}, 6);
    Frames(2);
  }
  /// Standing on the floor, settled.
  Ref<CarBehaviour> Park(float x, bool flipped = false) {
    const Ref<GameObject> car = SpawnItem("Car", {x, 1.3f}, flipped);
    RunFor(0.5f);
    return car->GetComponent<CarBehaviour>();
  }
  // The back tyre has index 0 and the front one index 1.
  static Ref<TyreDeflationBehaviour> Tyre(const CarBehaviour& car, int index = 0) {
    return car.object->GetComponentsInChildren<TyreDeflationBehaviour>()[index];
  }
  static float X(const CarBehaviour& car) { return car.object->Position().x; }
  /// False if the menu does not offer it.
  static bool Choose(Ref<PhysicalBehaviour> body, std::string_view identity) {
    // Runs the actions of the first matching button whose condition holds, as a click on it would.
    // A button that is there but hidden is passed over, so false also means "not offered now".
    for (const ContextMenuButton& button : body->ContextMenuOptions->Buttons) {
      if (button.Identity != identity || !button.Condition()) continue;
      for (const auto& action : button.Actions) action();
      return true;
    }
    return false;
  }
  // Reads the label whether or not the button is shown at the moment, and gives an empty text if
  // there is no such button.
  static std::string Label(Ref<PhysicalBehaviour> body, std::string_view identity) {
    for (const ContextMenuButton& button : body->ContextMenuOptions->Buttons)
      if (button.Identity == identity) return button.LabelGetter();
    return {};
  }
  // Goes through the saved states, so a copy holds just what saving keeps.
  static Ref<GameObject> Copy(Ref<GameObject> root, Vec2 offset) {
    const std::vector<ObjectState> states = ObjectStateConverter::Convert(std::span(&root, 1), {});
    return ObjectStateConverter::Convert(states, offset).at(0);
  }
};

TEST_F(CarTest, DrivesTheWayItFacesReversesOnRedAndRollsFreeOnlyWithTheBrakeOff) {
  const Ref<CarBehaviour> car = Park(-10);
  const Ref<CarBehaviour> mirrored = Park(10, true);
  for (const Ref<CarBehaviour>& each : {car, mirrored}) Activate(each->object);
  RunFor(1.5f);
  EXPECT_GT(X(*car), -10 + 3);
  EXPECT_LT(X(*mirrored), 10 - 3);
  EXPECT_TRUE(car->Activated);

  const float motor = car->MotorSpeed;
  // A red signal reverses the motor without switching the engine off.
  Activate(car->object, ActivationPropagation::Red);
  EXPECT_TRUE(car->Activated);
  EXPECT_EQ(car->MotorSpeed, -motor);
  // The car still rolls forward when the gear changes, so it has 3 s to stop and come back past
  // this point.
  const float turned = X(*car);
  RunFor(3);
  EXPECT_LT(X(*car), turned);

  // Off, the brake holds the wheels; without it they roll.
  Activate(car->object, ActivationPropagation::Blue);
  EXPECT_FALSE(car->Activated);
  Frames();
  // The parking brake is a joint motor that runs at speed 0. Releasing it turns the motor off,
  // which lets the wheels spin freely.
  EXPECT_TRUE(car->WheelJoints[0]->UseMotor());
  EXPECT_EQ(car->WheelJoints[0]->MotorSpeed(), 0);
  ASSERT_TRUE(Choose(car->Phys, "toggleBreak"));
  Frames();
  EXPECT_FALSE(car->WheelJoints[0]->UseMotor());
  EXPECT_EQ(Label(car->Phys, "toggleBreak"), "Engage parking brakes");
}

TEST_F(CarTest, ChargeDrivesItFasterInEitherGearAndANegativeOneSlower) {
  const Ref<CarBehaviour> car = Park(0);
  // A flat curve takes the car's own pace out of the joint speed, so the differences below come
  // from the charge alone.
  car->AccelerationCurve = Curve::Constant(1);
  Activate(car->object);
  Frames();
  const float plain = car->WheelJoints[0]->MotorSpeed();
  car->Phys->SetCharge(10);
  Frames();
  // Forward is a negative joint speed here. If plain were -1000, a charge of 10 would have to
  // bring it below -1100, and above 1100 in reverse; a charge of -10 would have to keep it under
  // 900 in reverse.
  EXPECT_LT(car->WheelJoints[0]->MotorSpeed(), plain - 100);
  car->ReverseGear();
  car->Phys->SetCharge(10);
  Frames();
  EXPECT_GT(car->WheelJoints[0]->MotorSpeed(), -plain + 100);
  // A negative charge holds it back instead.
  car->Phys->SetCharge(-10);
  Frames();
  EXPECT_LT(car->WheelJoints[0]->MotorSpeed(), -plain - 100);
}

TEST_F(CarTest, WaterBreaksTheEngineAfterTwoSecondsAndOnlyARepairStartsItAgain) {
  const Ref<CarBehaviour> car = Park(0);
  int repairs = 0;
  car->OnRepair.Add(nullptr, [&] { ++repairs; });
  Activate(car->object);
  float wet = 0;
  // Wetness is set again before each frame so that the car cannot dry in between. The loop ends
  // when the engine dies, or after 4 s so that a car that never breaks fails the test instead of
  // hanging it.
  while (car->Activated && wet < 4) {
    car->Phys->Wetness = 1;
    Frames();
    wet += 1.f / 60;
  }
  EXPECT_GT(wet, 2);
  EXPECT_LT(wet, 2.2f);
  EXPECT_TRUE(car->IsBroken());
  car->Phys->Wetness = 0;
  Activate(car->object);
  // A use does not start a broken engine.
  EXPECT_FALSE(car->Activated);

  EXPECT_EQ(Label(car->Phys, "repairEngine"), "Repair engine");
  ASSERT_TRUE(Choose(car->Phys, "repairEngine"));
  EXPECT_EQ(repairs, 1);
  Activate(car->object);
  EXPECT_TRUE(car->Activated);

  // Breaking it is no repair, running or not.
  ASSERT_TRUE(Choose(car->Phys, "repairEngine"));
  EXPECT_FALSE(car->Activated);
  EXPECT_EQ(repairs, 1);
  Choose(car->Phys, "repairEngine");
  EXPECT_EQ(repairs, 2);

  // A pulse breaks a working engine and mends a broken one.
  car->object->Send<msg::OnEMPHit>();
  EXPECT_TRUE(car->IsBroken());
  car->object->Send<msg::OnEMPHit>();
  EXPECT_FALSE(car->IsBroken());
}

TEST_F(CarTest, AShotOfEightPopsATyreAndItSagsUntilRepaired) {
  const Ref<CarBehaviour> car = Park(0);
  const Ref<TyreDeflationBehaviour> tyre = Tyre(*car);
  const float radius = tyre->Collider->Radius();
  const Vec2 side = tyre->object->Position() + Vec2(0.4f, 0);
  // The damage needed is exactly 8: a shot of 7.9 leaves the tyre whole.
  tyre->object->Send<msg::Shot>({kLeft, side, 7.9f, true, {}});
  EXPECT_FALSE(tyre->Deflated);
  // Empties the list of started sounds, so that what is found below comes from the pop.
  audio::TakeStarted();
  tyre->object->Send<msg::Shot>({kLeft, side, 8, true, {}});
  EXPECT_TRUE(tyre->Deflated);
  EXPECT_EQ(tyre->Collider->Radius(), tyre->DeflatedColliderSettings.Radius);
  EXPECT_FALSE(audio::TakeStarted().empty());
  RunFor(1);
  EXPECT_LT(tyre->Sag().y, -0.05f) << "the tyre squashes against the floor below it";

  ASSERT_TRUE(Choose(tyre->Phys, "repairMachinery"));
  EXPECT_FALSE(tyre->Deflated);
  EXPECT_EQ(tyre->Collider->Radius(), radius);
  // Once mended, the tyre no longer offers a repair.
  EXPECT_FALSE(Choose(tyre->Phys, "repairMachinery"));
}

TEST_F(CarTest, ATyrePopsWithoutItsBurstOfAirWhenThePoolHasNoneLeft) {
  const Ref<CarBehaviour> car = Park(0);
  const Ref<TyreDeflationBehaviour> tyre = Tyre(*car);
  const Ref<ObjectPoolBehaviour> pool =
      PoolGenerator::Instance->Ensure(Load<Prefab>(TyreDeflationBehaviour::kEffectPath));
  // With no room in the pool there is no effect object to be had, and the tyre still has to pop.
  // The pool must stay empty, and the half second after it shows that nothing later trips over the
  // missing effect.
  pool->MaxPoolSize = 0;
  tyre->object->Send<msg::Shot>({kLeft, tyre->object->Position() + Vec2(0.4f, 0), 20, true, {}});
  EXPECT_TRUE(tyre->Deflated);
  EXPECT_EQ(pool->GetPoolSize(), 0);
  RunFor(0.5f);
}

TEST_F(CarTest, FragmentsStabsAndHeatPopTyresButNotIndestructibleOnes) {
  const Ref<CarBehaviour> car = Park(0);
  const Ref<TyreDeflationBehaviour> back = Tyre(*car, 0), front = Tyre(*car, 1);
  // For fragments the limit is 15, and 14.9 does nothing.
  back->object->Send<msg::OnFragmentHit>(14.9f);
  EXPECT_FALSE(back->Deflated);
  back->object->Send<msg::OnFragmentHit>(15);
  EXPECT_TRUE(back->Deflated);

  // It is the blade coming out that is sent here, and this alone lets the air out.
  front->object->Send<msg::Unstabbed>({nullptr, front->Phys, kUp, front->object->Position()});
  EXPECT_TRUE(front->Deflated);
  ASSERT_TRUE(Choose(front->Phys, "machineryIndestructible"));
  // Making the tyre indestructible also mends it. After that neither 500 degrees nor a shot of 100
  // pops it.
  EXPECT_FALSE(front->Deflated);
  front->Phys->Temperature = 500;
  front->object->Send<msg::Shot>({kLeft, front->object->Position(), 100, true, {}});
  Frames(2);
  EXPECT_FALSE(front->Deflated);

  // The second choice takes the protection away again, and 450 degrees are then enough.
  ASSERT_TRUE(Choose(front->Phys, "machineryIndestructible"));
  front->Phys->Temperature = 450;
  Frames();
  EXPECT_TRUE(front->Deflated);
}

TEST_F(CarTest, SavedStateComesBackAndASavedBrokenWheelBreaksOffAgain) {
  const Ref<CarBehaviour> car = Park(0);
  car->Activated = true;
  car->MotorSpeed = 900;
  // The list is one entry too long for a car with two wheels. The copy must cut it to two, and the
  // false at index 1 must break off the front wheel.
  car->WheelJointState = {true, false, true};  // from a car with another count of wheels
  Tyre(*car)->Pop();
  const Ref<RandomCarTextureBehaviour> paint = car->object->GetComponent<RandomCarTextureBehaviour>();
  paint->chosenIndex = 7;

  const Ref<CarBehaviour> copy = Copy(car->object, {8, 0})->GetComponent<CarBehaviour>();
  RunFor(0.5f);
  EXPECT_TRUE(copy->Activated);
  EXPECT_EQ(copy->MotorSpeed, 900);
  ASSERT_EQ(copy->WheelJointState.size(), 2u);
  EXPECT_FALSE(copy->WheelJointState[1]);
  EXPECT_TRUE(Tyre(*copy)->Deflated);
  EXPECT_EQ(paint->chosenIndex, 7);
  // The paint index is not carried over: the original keeps 7 and the copy starts with 0.
  EXPECT_EQ(copy->object->GetComponent<RandomCarTextureBehaviour>()->chosenIndex, 0);
  // The front wheel has rolled away as a thing of its own.
  EXPECT_EQ(copy->object->GetComponentsInChildren<TyreDeflationBehaviour>().size(), 1u);
}

TEST_F(CarTest, ControlGivesButtonsThatDriveItWhileHeldAndASelectionChangeEndsIt) {
  const Ref<CarBehaviour> car = Park(0);
  const Ref<ControlableVehicle> control = car->object->GetComponent<ControlableVehicle>();
  // Control is tied to the selection, so the car has to be selected before the menu choice, and
  // clearing the selection later ends it.
  SelectionController::Main->Select(car->Phys);
  ASSERT_TRUE(Choose(car->Phys, "control_butt"));
  Frames();
  ASSERT_TRUE(control->joystick);
  EXPECT_TRUE(car->Activated);
  // Taking control starts the engine but sets the throttle to 0. The old throttle waits in
  // control->speed, is used while Forward is held and goes back to the car when control ends.
  EXPECT_EQ(car->MotorSpeed, 0);
  RunFor(0.5f);
  EXPECT_NEAR(X(*car), 0, 0.1f) << "it idles until a button is held";
  EXPECT_EQ(car->LoopVolume(), 0.2f) << "idling, at the quietest";

  // Presses or lets go of the mouse over the widget. The frames between moving and pressing let
  // the interface notice the pointer first.
  const auto hold = [&](std::string_view button, bool down) {
    MoveMouse(WidgetCentre(button));
    Frames();
    SetKey(Key::MouseLeft, down);
    Frames();
  };
  hold("Forward", true);
  RunFor(1);
  EXPECT_GT(X(*car), 1);
  EXPECT_GT(car->LoopVolume(), 0.5f);
  EXPECT_EQ(car->MotorSpeed, control->speed);
  hold("Forward", false);
  EXPECT_EQ(car->MotorSpeed, 0);
  // Pressing the panel's buttons must not count as a click into the world, which would drop the
  // selection and with it the control.
  EXPECT_TRUE(SelectionController::Main->IsSelected(car->Phys));

  // Copied under control, it comes back let go, with its old throttle.
  const Ref<CarBehaviour> copy = Copy(car->object, {-10, 0})->GetComponent<CarBehaviour>();
  Frames(2);
  EXPECT_FALSE(copy->object->GetComponent<ControlableVehicle>()->controlling);
  EXPECT_FALSE(copy->Activated);
  EXPECT_EQ(copy->MotorSpeed, control->speed);
  Activate(copy->object);
  const float start = X(*copy);
  RunFor(1);
  EXPECT_GT(X(*copy), start + 1);
  // Switches the copy off again, so that it stands still before it is taken under control below.
  Activate(copy->object);

  SelectionController::Main->ClearSelection();
  Frames();
  EXPECT_FALSE(control->joystick);
  EXPECT_FALSE(control->controlling);
  EXPECT_FALSE(car->Activated);
  EXPECT_EQ(car->MotorSpeed, control->speed);

  // The copy kept its throttle for the buttons too.
  SelectionController::Main->Select(copy->Phys);
  ASSERT_TRUE(Choose(copy->Phys, "control_butt"));
  Frames();
  RunFor(0.5f);
  // Measured after half a second under control, so that any rest of its earlier roll is not taken
  // for driving.
  const float parked = X(*copy);
  hold("Forward", true);
  RunFor(1);
  EXPECT_GT(X(*copy), parked + 1);
  hold("Forward", false);
}

TEST_F(CarTest, APanelThatOutlivesItsCarCanStillBePressed) {
  const Ref<CarBehaviour> car = Park(0);
  SelectionController::Main->Select(car->Phys);
  ASSERT_TRUE(Choose(car->Phys, "control_butt"));
  Frames();
  // Held separately, because the panel can be reached only through the car, which is destroyed
  // next. Its buttons must then do nothing harmful, and the panel goes when the selection is
  // cleared.
  const Ref<Joystick> joystick = car->object->GetComponent<ControlableVehicle>()->joystick;
  Destroy(car->object);
  Frames();
  joystick->Buttons[1]->InvokeDown();
  joystick->Buttons[1]->InvokeUp();
  SelectionController::Main->ClearSelection();
  Frames();
  EXPECT_FALSE(joystick);
}

}  // namespace
}  // namespace game

namespace game {
namespace {

class OtherVehiclesTest : public CarTest {
 protected:
  /// The volume of the loop that the vehicle's running gear plays, or -1 if it has none.
  static float LoopVolume(GameObject& vehicle, std::string_view clip) {
    // Looks for a playing source with the given clip among the vehicle and its children. Since a
    // loop that is missing or stopped gives -1, a check for at least 0 tells a quiet loop from no
    // loop.
    for (const Ref<AudioSource> source : vehicle.GetComponentsInChildren<AudioSource>()) {
      if (source->clip && source->clip->name == clip && source->IsPlaying()) return source->volume;
    }
    return -1;
  }
};

TEST_F(OtherVehiclesTest, TheBikeRidesOnUseAndAfterControlTheSignalDrivesItAgain) {
  const Ref<GameObject> bike = SpawnItem("Electric bike", {0, 1});
  RunFor(0.5f);
  const Ref<EBikeBehaviour> motor = bike->GetComponent<EBikeBehaviour>();
  const Ref<ControlableBike> control = bike->GetComponent<ControlableBike>();
  EXPECT_THAT(LoopVolume(*bike, "EBikeWhine"), testing::AllOf(testing::Ge(0), testing::Lt(0.05f)));
  Activate(bike);
  RunFor(1.5f);
  EXPECT_GT(bike->Position().x, 2);
  EXPECT_GT(LoopVolume(*bike, "EBikeWhine"), 0.3f) << "the motor is heard";
  Activate(bike);
  EXPECT_FALSE(motor->Hinge->UseMotor());

  SelectionController::Main->Select(bike->GetComponent<PhysicalBehaviour>());
  ASSERT_TRUE(Choose(bike->GetComponent<PhysicalBehaviour>(), "control_butt"));
  Frames();
  ASSERT_TRUE(control->joystick);
  EXPECT_TRUE(motor->Activated);
  // As with the car, control leaves the motor on at speed 0. The two buttons then drive it at full
  // speed in opposite directions.
  EXPECT_EQ(motor->Hinge->MotorSpeed(), 0);
  control->joystick->Buttons[1]->InvokeDown();
  EXPECT_EQ(motor->Hinge->MotorSpeed(), -motor->Speed);
  control->joystick->Buttons[1]->InvokeUp();
  control->joystick->Buttons[0]->InvokeDown();
  EXPECT_EQ(motor->Hinge->MotorSpeed(), motor->Speed);
  control->joystick->Buttons[0]->InvokeUp();

  SelectionController::Main->ClearSelection();
  Frames();
  EXPECT_FALSE(motor->Activated);
  const float x = bike->Position().x;
  Activate(bike);
  RunFor(1);
  EXPECT_GT(bike->Position().x, x + 1) << "the motor has its own speed back";
}

TEST_F(OtherVehiclesTest, TheTrackedVehicleCrawlsTowardItsNoseAndTheTrailerRollsOnItsOwnJoints) {
  const Ref<GameObject> tracked = SpawnItem("Tracked vehicle", {10, 1.6f});
  // Placed 40 units away from the tracked vehicle, which drives left, so the two do not meet.
  const Ref<GameObject> trailer = SpawnItem("Trailer", {-30, 1});
  RunFor(0.5f);
  // Only the trailer's own object is searched, not its children, so both joints must sit on the
  // root.
  EXPECT_EQ(trailer->GetComponents<WheelJoint>().size(), 2u);
  EXPECT_THAT(LoopVolume(*tracked, "TrackedVehicleRumble"),
              testing::AllOf(testing::Ge(0), testing::Lt(0.05f)));
  Activate(tracked);
  RunFor(1.5f);
  // Unflipped, this vehicle faces left: from 10 it has to get past 8.
  EXPECT_LT(tracked->Position().x, 8);
  EXPECT_GT(LoopVolume(*tracked, "TrackedVehicleRumble"), 0.3f) << "its engine and track are heard";
  const std::vector<Vec2>& track = tracked->GetComponent<tankController>()->track->positions;
  EXPECT_EQ(track.size(), 6u);
  Activate(tracked);
  // Two seconds to roll to a stop; the second after that must then move it less than 0.2.
  RunFor(2);
  const float x = tracked->Position().x;
  RunFor(1);
  EXPECT_NEAR(tracked->Position().x, x, 0.2f);
  EXPECT_LT(LoopVolume(*tracked, "TrackedVehicleRumble"), 0.05f) << "and fall quiet when it stops";
}

TEST_F(OtherVehiclesTest, TheTrackRunsUnderTheWheelsAtAnySize) {
  for (const float scale : {1.0f, 1.5f, 0.7f}) {
    // The height grows with the scale so that each size starts just above the floor, and the
    // places at 20, 30 and 14 keep the three apart.
    const Ref<GameObject> tracked = SpawnItem("Tracked vehicle", {scale * 20, 1.6f * scale});
    tracked->SetLocalScale(tracked->LocalScale() * scale);
    RunFor(1);
    const Ref<LineRenderer> track = tracked->GetComponent<tankController>()->track;
    ASSERT_EQ(track->positions.size(), 6u);
    // Points 1 to 4 are the lower run of the track. Their height is that of the line's middle, so
    // half the width is taken off to get the edge that touches the floor at 0. The tolerance
    // follows the size: 0.075 at 1.5 times and 0.035 at 0.7.
    for (size_t wheel = 1; wheel <= 4; ++wheel) {
      EXPECT_NEAR(track->positions[wheel].y - track->width / 2, 0, 0.05f * scale)
          << "its lower run lies on the floor at " << scale << " times its size";
    }
  }
}

TEST_F(OtherVehiclesTest, ABoatMotorPushesOnlyUnderWaterAndRedReversesIt) {
  const Ref<GameObject> motor = SpawnItem("Boat motor", {0, 3});
  const Ref<BoatMotorBehaviour> boat = motor->GetComponent<BoatMotorBehaviour>();
  const Ref<PhysicalBehaviour> body = motor->GetComponent<PhysicalBehaviour>();
  // Without gravity the motor hangs in the air, and any movement comes from its own push.
  body->rigidbody->SetGravityScale(0);
  Frames();
  Activate(motor);
  EXPECT_TRUE(boat->Activated);
  RunFor(0.5f);
  EXPECT_NEAR(motor->Position().x, 0, 0.01f) << "out of water it pushes nothing";

  const auto pushFor = [&](float seconds) {
    const float start = motor->Position().x;
    for (float t = 0; t < seconds; t += Time::kStep) {
      // Set before each frame, because no real water is there to keep the motor submerged.
      body->IsUnderWater = true;
      Frames();
    }
    return motor->Position().x - start;
  };
  EXPECT_GT(pushFor(0.5f), 0.1f);
  // Stopped first, or the speed from the forward push would be counted against the reversed one.
  body->rigidbody->SetVelocity({});
  Activate(motor, ActivationPropagation::Red);
  EXPECT_LT(boat->Force, 0);
  EXPECT_LT(boat->VisualRotationSpeed, 0);
  EXPECT_LT(pushFor(0.5f), -0.1f);
}

}  // namespace
}  // namespace game

namespace game {
namespace {

// One vehicle at one size and facing. The heading is the sign that its movement is multiplied by,
// so driving left by 1.4 with a heading of -1 gives 1.4 and passes the limit of 1.
struct Drive {
  const char* item;
  bool flipped;
  float scale;
  float heading;  // where it goes when switched on: 1 to the right
};

class EveryVehicleDrives : public CarTest, public testing::WithParamInterface<Drive> {};
// The tracked vehicle faces left when it is not flipped, so its headings are the reverse of the
// others'.
INSTANTIATE_TEST_SUITE_P(MirroredAndResized, EveryVehicleDrives,
                         testing::Values(Drive{"Car", true, 1, -1}, Drive{"Car", false, 1.5f, 1},
                                         Drive{"Car", true, 0.7f, -1}, Drive{"Truck", true, 1.3f, -1},
                                         Drive{"Electric bike", true, 1.4f, -1},
                                         Drive{"Electric bike", false, 0.8f, 1},
                                         Drive{"Tracked vehicle", false, 1.5f, -1},
                                         Drive{"Tracked vehicle", true, 1.5f, 1}));

TEST_P(EveryVehicleDrives, TheWayItFacesWhenMirroredOrResized) {
  const Drive& given = GetParam();
  // The spawn height is scaled too: 2.25 at 1.5 times the size and 1.05 at 0.7, so a large vehicle
  // does not start inside the floor.
  const Ref<GameObject> vehicle = SpawnItem(given.item, {0, 1.5f * given.scale}, given.flipped);
  vehicle->SetLocalScale(vehicle->LocalScale() * given.scale);
  RunFor(0.5f);
  // Taken after the vehicle has settled, so a shift while landing does not count as driving.
  const float start = vehicle->Position().x;
  Activate(vehicle);
  RunFor(1.5f);
  EXPECT_GT((vehicle->Position().x - start) * given.heading, 1) << given.item;
}

}  // namespace
}  // namespace game
