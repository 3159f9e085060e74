/*
 * Hangs bodies on each kind of joint, alone, in pairs or as prefabs, and compares the pose, speed
 * or load after some steps with the value that mechanics predicts. A joint made without a second
 * body holds its body to the world. Breaking is watched through a probe on the body, which counts
 * the reports and can react while one is being delivered. Steps are 0.02 seconds long, and crates
 * weigh 1 unless a test sets their mass.
 */
#include "physics_test.h"

namespace engine {
namespace {

class Joints : public PhysicsTest {
 protected:
  static Ref<HingeJoint> Arm(Vec2 position, Vec2 scale = {1, 1}) {
    const Ref<GameObject> arm = Instantiate(Load<Prefab>("Tests/Physics/Arm"), position);
    // The scale is applied to the finished copy, so the joint has to adapt its anchors after it
    // was made.
    arm->SetLocalScale(scale);
    return arm->GetComponentInChildren<HingeJoint>();
  }
};

TEST_F(Joints, AMirroredResizedArmMovesAsTheMirrorImage) {
  const Ref<HingeJoint> plain = Arm({10, 0}), mirrored = Arm({-20, 0}, {-2, 2});
  mirrored->SetMotorSpeed(-plain->MotorSpeed());
  // Mirroring reverses the sense of rotation, so the limits change sign and also trade places: 10
  // to 40 would become -40 to -10.
  mirrored->SetLimits({-plain->Limits().max, -plain->Limits().min});
  for (int i = 0; i < 10; ++i) {
    Steps(10);
    const Vec2 tip = plain->object->TransformPoint({1, 0});
    // The mirrored arm stands at -2 times the plain one's x and is twice as large, so each point
    // (x, y) of one has its image at (-2x, 2y).
    EXPECT_THAT(mirrored->object->TransformPoint({1, 0}), IsAt(-2 * tip.x, 2 * tip.y, 0.03f));
    EXPECT_NEAR(mirrored->JointAngle(), -plain->JointAngle(), 0.5);
  }
  // The angle is the post's rotation less the arm's, so a negative speed has lifted the arm.
  EXPECT_NEAR(plain->object->Rotation(), 55, 2.1);
  EXPECT_EQ(plain->GetLimitState(), LimitState::AtLower);
  EXPECT_EQ(mirrored->GetLimitState(), LimitState::AtUpper);
}

TEST_F(Joints, ACopyPutIntoAPoseKeepsTheAnglesOfItsTemplate) {
  const Ref<HingeJoint> hinge = Arm({});
  // The arm rests at 15 degrees in the prefab, where the angle is 0. Turned 20 further it reads
  // -20, and the full turn taken off must not show.
  hinge->object->SetRotation(15 + 20 - 360);
  EXPECT_NEAR(hinge->JointAngle(), -20, 0.01);
  // Turning the root turns the arm and its post together, so the angle between them stays.
  hinge->object->Root()->SetRotation(180);
  EXPECT_NEAR(hinge->JointAngle(), -20, 0.01);
}

TEST_F(Joints, BreakUnderLoadWithOneReportWhileTheyStillExist) {
  const Ref<Rigidbody> weight = Crate({});
  const Ref<FixedJoint> joint = Join<FixedJoint>(weight);
  joint->breakForce = 15;
  const Ref<PhysicsProbe> probe = Probe(weight);
  Vec2 lastLoad;
  probe->react = [&](const std::string& report) {
    // Reads the load from inside the report, which works only if the joint still exists at that
    // moment.
    if (report == "break") lastLoad = joint->ReactionForce();
  };
  Steps(10);
  EXPECT_THAT(joint->ReactionForce(), IsAt(0, -9.81f, 0.01f));
  // The load doubles from 9.81 to 19.62 and passes the limit of 15. The faster time lets a frame
  // hold more than one step, and there must still be a single report.
  weight->SetMass(2);
  Time::SetScale(5);
  Frames(3);
  EXPECT_FALSE(joint);
  EXPECT_EQ(probe->counts["break"], 1);
  EXPECT_THAT(lastLoad, IsAt(0, -19.62f, 0.05f));
  EXPECT_LT(weight->Position().y, -0.1f);
}

TEST_F(Joints, ZeroStrengthBreaksEvenAsleepInertOrWithoutTheFarBody) {
  physics::SetGravity({});
  const Ref<Rigidbody> body = Crate({}), far = Crate({3, 0});
  // One joint to the world, one from the body to itself, and one whose far body is destroyed
  // below. None of them carries a load, and by then the body sleeps.
  const Ref<Joint> joints[] = {Join<HingeJoint>(body), Join<HingeJoint>(body, body),
                               Join<HingeJoint>(body, far)};
  const Ref<PhysicsProbe> probe = Probe(body);
  Steps(1);
  Destroy(far->object);
  RunFor(2);
  EXPECT_FALSE(body->IsAwake());
  EXPECT_THAT(body->Position(), IsAt(0, 0));
  for (Ref<Joint> joint : joints) joint->breakTorque = 0;
  Steps(1);
  EXPECT_EQ(probe->counts["break"], 3);
}

// A motor that changes wakes its bodies, as Box2D's own does: a sleeping one at once, an awake one by the
// next step's count towards sleep, however weak the motor and however still the body.
TEST_F(Joints, AChangingMotorWakesItsBodiesAndKeepsThemAwake) {
  physics::SetGravity({});
  const Ref<Rigidbody> body = Crate({});
  const Ref<HingeJoint> hinge = Join<HingeJoint>(body);
  hinge->SetUseMotor(true);
  // Without torque the motor cannot turn the body, so only the change of its setting can be what
  // wakes it.
  hinge->SetMaxMotorTorque(0);
  ASSERT_TRUE(RunUntil([&] { return !body->IsAwake(); }));
  hinge->SetMotorSpeed(30);
  EXPECT_TRUE(body->IsAwake());
  for (int step = 0; step < 100; ++step) {
    // The speed alternates so that each call is a real change. Two seconds of this would otherwise
    // be enough for a still body to fall asleep.
    hinge->SetMotorSpeed(step % 2 ? 30 : 60);
    Steps(1);
  }
  EXPECT_TRUE(body->IsAwake());
  EXPECT_EQ(body->AngularVelocity(), 0);
}

TEST_F(Joints, AutomaticValuesAreMeasuredOnceInAnyOrderOfSetting) {
  const Ref<Rigidbody> body = Crate({}), hook = Crate({0, 4});
  hook->SetType(BodyType::Static);
  const Ref<DistanceJoint> rope = Join<DistanceJoint>(body);
  EXPECT_EQ(rope->Distance(), 0);
  rope->SetAnchor({0, 1});
  rope->SetConnectedBody(hook);
  // Measured from the anchor at height 1 to the hook at 4, although the anchor was set before the
  // hook was connected.
  EXPECT_FLOAT_EQ(rope->Distance(), 3);
  rope->SetDistance(5);
  rope->SetMaxDistanceOnly(true);
  // Turning the automatic distance back on keeps the 5 set by hand, since the measuring has been
  // done. The body therefore falls freely at first and then hangs with its anchor at 4 - 5 = -1
  // and its centre at -2. The new scale does not measure again either.
  rope->SetAutoDistance(true);
  Steps(5);
  EXPECT_NEAR(body->Velocity().y, -0.981, 0.01) << "a slack rope does not hold";
  body->object->SetLocalScale({2, 1});
  RunFor(2);
  EXPECT_NEAR(body->Position().y, -2, 0.02);

  const Ref<GameObject> pendulum = Instantiate(Load<Prefab>("Tests/Physics/Pendulum"), {0, 4.5f});
  hook->enabled = false;
  RunFor(2);
  EXPECT_THAT(pendulum->Position(), IsAt(0, 2, 0.02f));
}

TEST_F(Joints, SpringsSagByTheirFrequencyWhateverTheMass) {
  const Ref<Rigidbody> body = Crate({0, -1});
  const Ref<SpringJoint> spring = Join<SpringJoint>(body);
  spring->SetDampingRatio(1);
  for (const float mass : {1.f, 50.f}) {
    body->SetMass(mass);
    RunFor(3);
    // A spring given by frequency sags by g / (2 * pi * f)², with no mass in it. At 1 Hz that is
    // 9.81 / 39.5, about 0.25.
    EXPECT_NEAR(body->Position().y, -1 - 9.81f / Square(kTau), 0.01);
  }
}

TEST_F(Joints, ASliderRunsAlongItsAutomaticAngleToItsLimit) {
  const Ref<Rigidbody> base = Crate({}), ram = Crate({0, 2});
  base->SetType(BodyType::Static);
  const Ref<SliderJoint> slider = Join<SliderJoint>(base, ram);
  slider->SetConnectedAnchor({});
  slider->SetAutoAngle(true);
  slider->SetUseMotor(true);
  slider->SetMotorSpeed(2);
  slider->SetUseLimits(true);
  // The limits are given the wrong way round and must still work as 1 to 3.
  slider->SetLimits({3, 1});
  Steps(10);
  // After 0.2 seconds the ram has gone from 2 to about 2.4 and is still running freely. The next
  // second takes it to the limit at 3, straight up, as the automatic angle points from the base to
  // the ram.
  EXPECT_NEAR(slider->JointSpeed(), 2, 0.01);
  RunFor(1);
  EXPECT_THAT(ram->Position(), IsAt(0, 3, 0.01f));
  EXPECT_EQ(slider->GetLimitState(), LimitState::AtUpper);
}

TEST_F(Joints, WheelsDriveACart) {
  Floor();
  const Ref<Rigidbody> chassis = Crate({0, 0.8f}, {3, 0.4f});
  for (const float x : {-1.f, 1.f}) {
    const Ref<GameObject> wheel = CreateObject("Wheel", chassis->object);
    // Puts the wheel's centre at 0.5, its radius, so it starts out touching the floor.
    wheel->SetLocalPosition({x, -0.3f});
    wheel->AddComponent<CircleCollider>();
    const Ref<WheelJoint> axle = Join<WheelJoint>(chassis, wheel->AddComponent<Rigidbody>());
    axle->SetAnchor(wheel->LocalPosition());
    axle->SetUseMotor(true);
    // One clockwise turn a second rolls a wheel of radius 0.5 to the right at 2 * pi * 0.5 = pi.
    axle->SetMotorSpeed(-360);
  }
  RunFor(4);
  EXPECT_THAT(chassis->Velocity(), IsAt(kPi, 0, 0.05f));
}

TEST_F(Joints, FrictionRelativeAndTargetJointsHoldUpToTheirForce) {
  for (const float force : {5.f, 200.f}) {
    const Ref<Rigidbody> bodies[] = {Crate({force, 0}), Crate({force + 2, 0}), Crate({force + 4, 0})};
    Join<FrictionJoint>(bodies[0])->SetMaxForce(force);
    Join<RelativeJoint>(bodies[1])->SetMaxForce(force);
    Join<TargetJoint>(bodies[2])->SetMaxForce(force);
    Steps(50);
    // Gravity pulls with 9.81. A joint limited to 5 leaves 4.81 of it, so the body falls at 4.81
    // after one second; one limited to 200 holds it still.
    for (Ref<Rigidbody> body : bodies) EXPECT_NEAR(body->Velocity().y, Min(force - 9.81f, 0), 0.1);
  }
}

}  // namespace
}  // namespace engine
