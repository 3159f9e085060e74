/*
 * Drives servos, rotors and winches by activations on different channels, and checks the joint
 * motors behind them as well as the angles, speeds and distances that result. The servo and winch
 * are steered towards a target or limit, while the rotor keeps turning until it is switched off.
 * Mirrored devices run through the same steps with the signs turned. The winch tests share a
 * fixture that takes gravity and rotation away, so that the joint's translation shows the motor's
 * work alone, and they also use its menu and dialog.
 */
#include "engine/audio/audio_source.h"
#include "engine/physics/joint.h"
#include "engine/render/sprite_renderer.h"
#include "interaction/context_menu/context_menu_options.h"
#include "interaction/dialogs/dialog_box.h"
#include "machines/mechanisms/mechanisms_test.h"
#include "machines/mechanisms/motorised_hinge.h"
#include "machines/mechanisms/winch.h"
#include "machines/signals/activation_propagation.h"

namespace game {
namespace {

constexpr uint16_t kRed = ActivationPropagation::Red;
constexpr uint16_t kBlue = ActivationPropagation::Blue;

class MotorsTest : public MechanismsTest {
 protected:
  static float ArmAngle(const MotorisedHingeBehaviour& servo) { return servo.Hinge->JointAngle(); }
};

TEST_F(MotorsTest, AServoSwingsToItsAngleAndBackTheShortWayAndTheOtherWayWhenMirrored) {
  for (const bool flipped : {false, true}) {
    SCOPED_TRACE(flipped);
    // The unmirrored servo is still in the scene during the second round, so the mirrored one is
    // put 4 units away.
    const auto servo = Spawn<MotorisedHingeBehaviour>("Servo", {flipped ? 4.f : 0.f, 0.5f}, flipped);
    const float side = flipped ? -1 : 1;
    Activate(servo->object);
    RunFor(2.5f);
    EXPECT_NEAR(ArmAngle(*servo), 90 * side, 4);

    // 270 is -90 the short way round.
    servo->SetDelta(270);
    // The indicator shows the angle as it was entered, 270, while the arm takes the equivalent
    // -90.
    EXPECT_EQ(servo->IndicatorArm->LocalRotation(), 270);
    RunFor(3);
    EXPECT_NEAR(ArmAngle(*servo), -90 * side, 4);

    Activate(servo->object, kBlue);
    RunFor(3);
    EXPECT_NEAR(ArmAngle(*servo), 0, 4);
    EXPECT_FALSE(servo->AudioSource->IsPlaying());
  }
}

TEST_F(MotorsTest, AServoSlowsAsItNearsItsTargetAndChargeRaisesItsTorque) {
  const auto servo = Spawn<MotorisedHingeBehaviour>("Servo", {0, 0.5f});
  // Speeds are clamped to the range from 0 to 10, so 25 becomes 10 and -3 becomes 0.
  servo->SetSpeed(25);
  EXPECT_EQ(servo->Speed, 10);
  servo->SetSpeed(-3);
  EXPECT_EQ(servo->Speed, 0);
  servo->SetSpeed(2);

  servo->Activated = true;
  Frames(2);
  const float early = servo->Hinge->MotorSpeed();
  // The motor speed is the set speed times the angle left: near the start about 2 * 90 = 180,
  // within a margin for the frames already run.
  EXPECT_NEAR(early, 2 * (90 - ArmAngle(*servo)), 20);
  RunFor(1.5f);
  // Since speed follows the remaining angle, less than a quarter of it means that less than about
  // a quarter of the swing is left.
  EXPECT_LT(std::abs(servo->Hinge->MotorSpeed()), early / 4);

  servo->PhysicalBehaviour->SetCharge(2);
  servo->Force = 5;
  Frames(2);
  // Charge multiplies the force by one more than itself: (1 + 2) * 5 = 15. Once charge is
  // suppressed, the torque is the plain 5 again.
  EXPECT_NEAR(servo->Hinge->MaxMotorTorque(), 3 * 5, 0.6f);  // less what the charge lost in the step
  servo->PhysicalBehaviour->ForceNoCharge = true;
  Frames(2);
  EXPECT_EQ(servo->Hinge->MaxMotorTorque(), 5);
}

TEST_F(MotorsTest, GreenSwitchesARotorAndRedOnlyReversesIt) {
  const auto rotor = Spawn<RotorBehaviour>("Rotor", {0, 0.5f});
  const auto wheel = rotor->Hinge->ConnectedBody();
  EXPECT_FALSE(rotor->ActiveLight->enabled);

  Activate(rotor->object, kRed);
  EXPECT_FALSE(rotor->Activated);
  // Red turns the sign of the speed even while the rotor is off, and does not start it. The second
  // red puts the sign back for the next step.
  EXPECT_EQ(rotor->Speed, -360);
  Activate(rotor->object, kRed);

  Activate(rotor->object);
  EXPECT_TRUE(rotor->Activated && rotor->ActiveLight->enabled);
  RunFor(1);
  // The wheel's spin is measured against the rotor's own body, which can turn in reaction. A
  // positive Speed drives the wheel in the negative direction.
  EXPECT_NEAR(wheel->AngularVelocity() - rotor->object->GetComponent<Rigidbody>()->AngularVelocity(), -360,
              20);
  Activate(rotor->object, kRed);
  RunFor(1);
  EXPECT_TRUE(rotor->Activated);
  EXPECT_NEAR(wheel->AngularVelocity(), 360, 20);

  // Off, it brakes the wheel to a stop.
  Activate(rotor->object, kBlue);
  RunFor(1);
  EXPECT_FALSE(rotor->Activated || rotor->ActiveLight->enabled);
  // A wheel that merely lost its drive could go on spinning; near 0 after a second means that the
  // motor holds against it.
  EXPECT_NEAR(wheel->AngularVelocity(), 0, 1);

  rotor->PhysicalBehaviour->SetCharge(2);
  Frames(2);
  EXPECT_NEAR(rotor->Hinge->MaxMotorTorque(), 108, 0.5f);
}

TEST_F(MotorsTest, ARotorAndAMotorisedWheelAreHeardWhileTheirWheelsSpin) {
  for (const char* item : {"Rotor", "Motorised wheel"}) {
    SCOPED_TRACE(item);
    const auto rotor = Spawn<RotorBehaviour>(item, {0, 2});
    // Fixed in place, the housing cannot turn or move, so the loudness follows the spin of the
    // wheel alone.
    rotor->PhysicalBehaviour->rigidbody->SetType(BodyType::Static);
    const auto motor = rotor->Hinge->ConnectedBody()->object->GetComponent<AudioSource>();
    ASSERT_TRUE(motor && motor->clip);
    RunFor(0.5f);
    EXPECT_LT(motor->volume, 0.01f);
    Activate(rotor->object);
    RunFor(1);
    EXPECT_TRUE(motor->IsPlaying());
    EXPECT_GT(motor->volume, 0.25f);
    // A second plain activation switches the rotor off again, and the sound has to fade with the
    // wheel.
    Activate(rotor->object);
    RunFor(1);
    EXPECT_LT(motor->volume, 0.01f);
    Destroy(rotor->object);
  }
}

TEST_F(MotorsTest, AMirroredRotorTurnsTheOtherWayAndASavedOneKeepsItsStateWithinItsBound) {
  const auto rotor = Spawn<RotorBehaviour>("Rotor", {0, 0.5f}, true);
  Activate(rotor->object);
  RunFor(1);
  EXPECT_NEAR(rotor->Hinge->ConnectedBody()->AngularVelocity(), 360, 20);

  rotor->Speed = 9000;
  const Ref<GameObject> copy = Rebuilt(rotor->object, {3, 0});
  Frames();
  const auto restored = copy->GetComponent<RotorBehaviour>();
  // The value written directly goes in unchecked at 9000, and the rebuilt copy is held to the
  // bound of 8000.
  EXPECT_EQ(restored->Speed, 8000);
  EXPECT_TRUE(restored->Activated && restored->ActiveLight->enabled);
}

class WinchTest : public MotorsTest {
 protected:
  void SetUp() override {
    winch = Spawn<WinchBehaviour>("Winch", {0, 1});
    // A winch that turned or fell would shift the hook by itself. With both parts weightless, an
    // idle winch must keep its translation.
    winch->PhysicalBehaviour->rigidbody->SetFreezeRotation(true);
    winch->PhysicalBehaviour->MakeWeightless();
    hook = winch->SliderJoint->ConnectedBody();
    hook->SetGravityScale(0);
    Frames();
  }

  float Translation() const { return winch->SliderJoint->JointTranslation(); }
  static void Choose(const WinchBehaviour& on, std::string_view identity) {
    // Runs the action without asking the button's condition, and reports a failure when no button
    // has that identity.
    for (const ContextMenuButton& button : on.PhysicalBehaviour->ContextMenuOptions->Buttons)
      if (button.Identity == identity) return button.Actions.front()();
    ADD_FAILURE() << "no offer " << identity;
  }
  void Enter(std::string_view text) {
    // The dialog needs frames to open before its text can be set, and again after the click to
    // apply the value and close.
    Frames(2);
    FindComponent<DialogBox>()->SetEnteredText(text);
    Click("Apply");
    Frames(2);
  }

  Ref<WinchBehaviour> winch;
  Ref<Rigidbody> hook;
};

TEST_F(WinchTest, ItStandsStillUntilRedSwitchesItsBatteryAndThenReelsInAtAUnitASecondToItsLimit) {
  const float start = Translation();
  ASSERT_GT(start, 1);
  // Drops the sounds made so far, so that the check for silence covers just the idle half second.
  audio::TakeStarted();
  RunFor(0.5f);
  EXPECT_NEAR(Translation(), start, 0.01f);
  EXPECT_FALSE(winch->WinchAudio->IsPlaying());
  EXPECT_TRUE(TakeSounds("WinchStart").empty());

  Activate(winch->object, kRed);
  EXPECT_EQ(winch->InternalBattery, WinchBehaviour::InternalBatteryPower);
  RunFor(0.5f);
  // At one unit a second, half a second reels in half a unit.
  EXPECT_NEAR(Translation(), start - 0.5f, 0.08f);
  EXPECT_EQ(TakeSounds("WinchStart").size(), 1u);
  EXPECT_TRUE(winch->WinchAudio->IsPlaying());
  EXPECT_TRUE(winch->NegativeSpeedLight->enabled && !winch->PositiveSpeedLight->enabled);

  // At its lower limit it holds, and reversed it leaves the limit at once.
  RunFor(2);
  EXPECT_NEAR(Translation(), 0, 0.02f);
  // The motor is stopped at the limit, not left pushing against it.
  EXPECT_EQ(winch->SliderJoint->MotorSpeed(), 0);
  // Plain activation reverses the direction, whereas red switches the battery. The lights change
  // at once, without waiting for a frame.
  Activate(winch->object);
  EXPECT_TRUE(winch->PositiveSpeedLight->enabled && !winch->NegativeSpeedLight->enabled);
  RunFor(0.5f);
  EXPECT_NEAR(Translation(), 0.5f, 0.08f);

  // The second red takes the battery away. With no charge either, the winch has no power left and
  // must hold where it is.
  Activate(winch->object, kRed);
  RunFor(0.5f);
  EXPECT_EQ(TakeSounds("WinchStop").size(), 2u);  // the reversal's, and the stop's
  EXPECT_FALSE(winch->WinchAudio->IsPlaying());
  const float stopped = Translation();
  RunFor(0.5f);
  EXPECT_NEAR(Translation(), stopped, 0.02f);
}

TEST_F(WinchTest, ChargeDrivesItUpToAPowerOf20AndItsBatteryFloorsThat) {
  const float base = std::abs(winch->BaseSpeed);
  for (const auto& [charge, battery, power] :
       {std::tuple{30.f, 0.f, 20.f}, {3.f, 5.f, 5.f}, {12.f, 5.f, 12.f}}) {
    winch->PhysicalBehaviour->SetCharge(charge);
    winch->InternalBattery = battery;
    EXPECT_NEAR(std::abs(winch->Speed()), base * power, 0.01f) << charge;
  }
  winch->PhysicalBehaviour->ForceNoCharge = true;
  winch->InternalBattery = 0;
  EXPECT_EQ(winch->Speed(), 0);
}

TEST_F(WinchTest, LimitsStayApartAndAreMirroredWithTheWinch) {
  winch->SetLowerLimit(30);
  // The lower limit stops 0.01 short of the upper one, here 25. Asking for an upper limit of -5
  // then stops the same gap above 24.99, at 25 again.
  EXPECT_NEAR(winch->LowerLimit, 24.99f, 1e-4f);
  winch->SetUpperLimit(-5);
  EXPECT_NEAR(winch->UpperLimit, 25, 1e-4f);
  winch->SetLowerLimit(0);
  EXPECT_NEAR(winch->UpperLimit, 25, 1e-4f);
  // The joint's limits are the winch's divided by 0.82397, so 25 becomes about 30.34.
  EXPECT_NEAR(winch->SliderJoint->Limits().max, 25 / 0.82397f, 1e-3f);

  const auto mirrored = Spawn<WinchBehaviour>("Winch", {-4, 1}, true);
  // Mirroring turns the range over as well as negating it: 0 to 30.34 becomes -30.34 to 0, which
  // keeps the minimum below the maximum.
  EXPECT_NEAR(mirrored->SliderJoint->Limits().min, -25 / 0.82397f, 1e-3f);
  EXPECT_NEAR(mirrored->SliderJoint->Limits().max, 0, 1e-4f);
  winch->InternalBattery = mirrored->InternalBattery = WinchBehaviour::InternalBatteryPower;
  EXPECT_EQ(mirrored->Speed(), -winch->Speed());
}

TEST_F(WinchTest, TheLimitDialogOpensOnceForASelectionAndRefusesWhatIsNoNumber) {
  const auto other = Spawn<WinchBehaviour>("Winch", {4, 1});
  Selection().Select(std::vector<Body>{winch->PhysicalBehaviour, other->PhysicalBehaviour});
  Choose(*other, "winchSetUpper");
  // Both selected winches get the menu action, yet one dialog serves them both, and its value
  // reaches each of them.
  Choose(*winch, "winchSetUpper");
  EXPECT_EQ(FindComponents<DialogBox>().size(), 1u);
  Enter("4.5");
  EXPECT_EQ(winch->UpperLimit, 4.5f);
  EXPECT_EQ(other->UpperLimit, 4.5f);
  EXPECT_NEAR(other->SliderJoint->Limits().max, 4.5f / 0.82397f, 1e-3f);

  // With nothing selected, the winch it is chosen on is the only one to change, as the last check
  // confirms.
  Selection().ClearSelection();
  Choose(*winch, "winchSetLower");
  Enter("lots");
  EXPECT_THAT(Notifications(), testing::Contains("Invalid decimal input for winch limit!"));
  // Text that is no number leaves the limit as it was. A number out of range is accepted but
  // pulled in: 30 becomes 4.5 - 0.01 = 4.49.
  EXPECT_EQ(winch->LowerLimit, 0);
  Choose(*winch, "winchSetLower");
  Enter("30");
  EXPECT_NEAR(winch->LowerLimit, 4.49f, 1e-4f);
  EXPECT_EQ(other->LowerLimit, 0);
}

TEST_F(WinchTest, ItsDirectionBatteryAndLimitsSurviveACopy) {
  // Red puts the battery on and plain activation turns the direction, so both differ from a fresh
  // winch and a copy built from defaults would fail.
  Activate(winch->object, kRed);
  Activate(winch->object);
  winch->SetUpperLimit(3);
  const Ref<GameObject> copy = Rebuilt(winch->object, {0, 3});
  Frames();
  const auto restored = copy->GetComponent<WinchBehaviour>();
  EXPECT_EQ(restored->BaseSpeed, winch->BaseSpeed);
  EXPECT_EQ(restored->InternalBattery, WinchBehaviour::InternalBatteryPower);
  EXPECT_EQ(restored->UpperLimit, 3);
  EXPECT_NEAR(restored->SliderJoint->Limits().max, 3 / 0.82397f, 1e-3f);
  // The hook must come back at the distance it was saved at, not at the joint's starting point.
  EXPECT_NEAR(restored->SliderJoint->JointTranslation(), Translation(), 0.05f);
}

}  // namespace
}  // namespace game
