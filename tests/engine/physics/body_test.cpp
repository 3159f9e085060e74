/*
 * Builds small scenes of crates and boxes, steps the simulation and compares the motion with
 * values worked out by hand. The numbers rest on a step of 0.02 seconds, so 50 steps make a
 * second, and on crates that weigh 1 unless told otherwise. Several tests change a body between
 * steps and read it at once, because the motion and place a body reports must agree with the
 * solver and with queries before the next step. Others cover sleep, the smoothing of motion
 * between steps, and fast or thin bodies.
 */
#include "engine/physics/effector.h"
#include "physics_test.h"

namespace engine {
namespace {

using Bodies = PhysicsTest;

TEST_F(Bodies, StackFallAsleepAndWakeWhenGravityChanges) {
  Floor();
  const Ref<Rigidbody> lower = Crate({0, 1}), upper = Crate({0.1f, 3});
  RunFor(4);
  // Two crates of height 1 on a floor at 0 put the upper centre at 1.5.
  EXPECT_THAT(upper->object->Position(), IsAt(0.1f, 1.5f, 0.05f));
  EXPECT_FALSE(lower->IsAwake());
  physics::SetGravity({0, 5});
  RunFor(1);
  EXPECT_GT(lower->Position().y, 2);
}

// Creeping at three times the speed at which a body may sleep: only one that settles does, unless a motor
// drives it, however slowly, or it is kinematic.
TEST_F(Bodies, SettlingBodiesSleepWhileTheyOnlyTrembleUnlessDriven) {
  physics::SetGravity({});
  const Ref<Rigidbody> plain = Crate({0, 0}), settling = Crate({5, 0}), driven = Crate({10, 0}),
                       conveyor = Crate({15, 0});
  conveyor->SetType(BodyType::Kinematic);
  for (const Ref<Rigidbody>& body : {plain, settling, driven, conveyor}) {
    body->SetVelocity({0.03f, 0});
    // Only plain is left without settling; the driven body and the conveyor have it on, so it is
    // the motor and the kinematic type that keep them awake.
    body->SetSettles(body != plain);
  }
  const Ref<HingeJoint> motor = Join<HingeJoint>(driven);
  motor->SetUseMotor(true);
  motor->SetMotorSpeed(5);
  motor->SetMaxMotorTorque(100);
  RunFor(2);
  EXPECT_TRUE(plain->IsAwake());
  EXPECT_FALSE(settling->IsAwake());
  EXPECT_TRUE(driven->IsAwake());
  EXPECT_TRUE(conveyor->IsAwake());
  EXPECT_NEAR(settling->Velocity().x, 0, 1e-6f);
}

TEST_F(Bodies, InertiaAndCentreFollowMassAndSolidColliders) {
  const Ref<Rigidbody> body = Crate({5, 5});
  body->SetMass(6);
  // A solid box has inertia m * (w² + h²) / 12, here 6 * 2 / 12 = 1.
  EXPECT_NEAR(body->Inertia(), 1, 1e-4);
  const Ref<Collider> wing = Box({2, 0}, {1, 1}, body->object);
  Box({0, 9}, {1, 1}, body->object)->SetIsTrigger(true);
  // The mass of 6 is shared by area, 3 for each solid box, so the centre lies halfway to the wing,
  // 1 to the right. The trigger adds nothing.
  EXPECT_THAT(body->WorldCentreOfMass(), IsAt(6, 5));
  // Each half has 0.5 about its own centre and 3 * 1² for its distance from the common one: 2 *
  // 3.5 = 7.
  EXPECT_NEAR(body->Inertia(), 7, 1e-3);
  body->object->SetLocalScale({-2, 1});
  // The scale mirrors and doubles the offset of the centre, from 1 to -2, so it moves from 6 to 3.
  EXPECT_THAT(body->WorldCentreOfMass(), IsAt(3, 5));
  EXPECT_EQ(body->Mass(), 6);

  // A child that gets a body of its own takes its collider along, and gives it back.
  const Ref<Rigidbody> own = wing->object->AddComponent<Rigidbody>();
  EXPECT_EQ(wing->AttachedBody(), own);
  EXPECT_THAT(body->CentreOfMass(), IsAt(0, 0));
  Destroy(own);
  Frames();
  EXPECT_EQ(wing->AttachedBody(), body);
}

TEST_F(Bodies, ForcesAddUpUntilTheNextStepOnly) {
  physics::SetGravity({});
  const Ref<Rigidbody> body = Crate({});
  body->SetMass(2);
  body->AddForce({50, 0});
  body->AddForce({50, 0});
  Steps(5);
  // A force of 100 on a mass of 2 for one step of 0.02 seconds gives a speed of 1. If the forces
  // stayed for all five steps it would be 5.
  EXPECT_THAT(body->Velocity(), IsAt(1, 0));
  body->AddImpulseAt({0, 2}, body->Position() + Vec2(0.5f, 0));
  // The impulse adds 2 / 2 = 1 to the upward speed. Its lever of 0.5 gives a spin of 1 / (1/3) = 3
  // radians a second, so a point 1 to the right rises at 1 + 3 = 4.
  EXPECT_THAT(body->VelocityAt(body->Position() + Vec2(1, 0)), IsAt(1, 4));
}

// The motion that a frame reads is kept apart from the solver's; whatever the solver does to it must show.
TEST_F(Bodies, TheMotionReadIsTheSolversAfterEveryChange) {
  Floor();
  const Ref<Rigidbody> body = Crate({0, 5});
  // VelocityAt asks the solver itself.
  const auto expectSolversMotion = [&](const char* after) {
    SCOPED_TRACE(after);
    const Vec2 centre = body->WorldCentreOfMass();
    const float spin = body->AngularVelocity() * kDegToRad;
    EXPECT_THAT(body->VelocityAt(centre), IsNear(body->Velocity(), 1e-4f));
    // A point 1 to the right of the centre moves upwards faster by the spin in radians, which
    // checks the angular velocity as well.
    EXPECT_THAT(body->VelocityAt(centre + Vec2(1, 0)), IsNear(body->Velocity() + Vec2(0, spin), 1e-4f));
  };
  Steps(10);
  EXPECT_LT(body->Velocity().y, -1);
  expectSolversMotion("falling");
  RunFor(3);
  EXPECT_FALSE(body->IsAwake());
  EXPECT_EQ(body->Velocity(), Vec2());
  expectSolversMotion("falling asleep");

  const std::pair<const char*, std::function<void()>> changes[] = {
      {"put to sleep", [&] { body->Sleep(); }},
      {"rotation frozen", [&] { body->SetFreezeRotation(true); }},
      {"made static", [&] { body->SetType(BodyType::Static); }},
      {"centre of mass moved",
       [&] {
         body->SetCentreOfMass({0.4f, 0});
       }},
      {"out of the world and back",
       [&] {
         body->enabled = false;
         body->enabled = true;
       }},
  };
  for (const auto& [name, change] : changes) {
    // Each change starts from a body in motion and is checked twice, at once and after a frame.
    // The resets at the end of the loop let the next change act on a free dynamic body again.
    body->SetVelocity({2, 3});
    body->SetAngularVelocity(90);
    change();
    expectSolversMotion(name);
    Frames();
    expectSolversMotion(name);
    body->SetFreezeRotation(false);
    body->SetType(BodyType::Dynamic);
  }

  // A body that settles is put to sleep, and stopped, after the step that finds it still.
  physics::SetGravity({});
  body->SetSettles(true);
  body->SetVelocity({0.03f, 0});
  body->SetAngularVelocity(0);
  // The limit of 200 steps, four seconds, ends the loop if the body never falls asleep; the check
  // after it then fails.
  for (int step = 0; step < 200 && body->IsAwake(); ++step) {
    Steps(1);
    expectSolversMotion("settling");
  }
  EXPECT_FALSE(body->IsAwake());
}

// An awake body keeps a motion set between steps to itself until the solver needs it: a joint's speed, a
// point's velocity and putting it to sleep must all find it there at once.
TEST_F(Bodies, AMotionSetBetweenStepsIsTheSolversAtOnce) {
  physics::SetGravity({});
  const Ref<Rigidbody> wheel = Crate({0, 0}), crate = Crate({5, 0});
  const Ref<HingeJoint> axle = Join<HingeJoint>(wheel);
  Steps(1);
  ASSERT_TRUE(wheel->IsAwake());
  wheel->SetAngularVelocity(90);
  // Only the size is compared, since the sign depends on which body the joint measures from.
  EXPECT_NEAR(std::abs(axle->JointSpeed()), 90, 1e-3);
  crate->SetVelocity({1, 0});
  crate->SetAngularVelocity(180);
  // 180 degrees a second are pi radians, so the point 1 to the right gains pi upwards.
  EXPECT_THAT(crate->VelocityAt(crate->Position() + Vec2(1, 0)), IsNear(Vec2(1, kPi), 1e-4f));
  crate->Sleep();
  EXPECT_FALSE(crate->IsAwake());
  EXPECT_EQ(crate->Velocity(), Vec2());
  const Vec2 resting = crate->Position();
  Steps(5);
  EXPECT_EQ(crate->Position(), resting);
  EXPECT_NEAR(wheel->AngularVelocity(), 90, 1);
}

TEST_F(Bodies, SlowMotionIsSmoothAndSettingRotationDoesNotHoldABodyBack) {
  physics::SetGravity({});
  const Ref<Rigidbody> body = Crate({}), turned = Crate({0, 5});
  body->SetVelocity({6, 0});
  turned->SetVelocity({6, 0});
  Steps(2);
  // At this scale one physics step lasts 0.4 seconds of real time. Without smoothing the body
  // would stand still for many frames and then jump by 0.12.
  Time::SetScale(0.05f);
  Frames();
  for (int frame = 0; frame < 60; ++frame) {
    const float before = body->object->Position().x;
    // Turning the object in each frame must not interrupt the smoothing of its position: both
    // bodies have to end at the same x.
    turned->object->SetRotation(frame);
    Frames();
    EXPECT_NEAR(body->object->Position().x - before, 6 * 0.05f * kFrameSeconds, 1e-4);
  }
  EXPECT_FLOAT_EQ(turned->Position().x, body->Position().x);
  EXPECT_NEAR(turned->Rotation(), 59, 0.01);
}

TEST_F(Bodies, NestedBodiesFollowAMovedParentButNotAFallingOne) {
  const Ref<Rigidbody> parent = Crate({}), child = Crate({3, 0}, {1, 1}, parent->object);
  // The child has no gravity, so it would move only if the falling parent dragged it along.
  child->SetGravityScale(0);
  RunFor(1);
  EXPECT_THAT(child->object->Position(), IsAt(3, 0));
  // With time stopped no step can bring the child's collider along; the queries below must find it
  // at its new place regardless.
  Time::SetScale(0);
  parent->object->SetPosition(parent->object->Position() + Vec2(10, 0));
  EXPECT_EQ(physics::ColliderAt({13, 0}), ColliderOf(child));
  EXPECT_FALSE(physics::ColliderAt({3, 0}));
}

TEST_F(Bodies, FreezesHoldTheirAxes) {
  const Ref<Rigidbody> rail = Crate({}), pinned = Crate({10, 0}), upright = Crate({20, 0});
  rail->SetFreezeY(true);
  pinned->SetFreezeX(true);
  pinned->SetFreezeY(true);
  upright->SetFreezeRotation(true);
  for (Ref<Rigidbody> body : {rail, pinned, upright})
    body->AddImpulseAt({1, 0}, body->Position() + Vec2(0, 0.1f));
  Steps(50);
  EXPECT_THAT(rail->Position(), IsAt(1, 0, 0.02f));
  EXPECT_THAT(pinned->Position(), IsAt(10, 0, 0.01f));
  EXPECT_LT(pinned->Rotation(), -20);
  EXPECT_EQ(upright->Rotation(), 0);
}

TEST_F(Bodies, MovePositionArrivesInOneStepAndKeepsTheVelocity) {
  for (BodyType type : {BodyType::Dynamic, BodyType::Kinematic}) {
    const Ref<Rigidbody> body = Crate({});
    // Moves the centre of mass away from the object's origin, so a move that aimed the centre at
    // the target would miss.
    ColliderOf(body)->SetOffset({1, 0});
    body->SetType(type);
    // Drag would cut the move short if it were done as an ordinary velocity.
    body->SetDrag(5);
    body->MovePosition({0.5f, 0.25f});
    body->MoveRotation(350);
    Steps(1);
    EXPECT_THAT(body->Position(), IsAt(0.5f, 0.25f));
    // 350 degrees are reached by the short way, as -10.
    EXPECT_NEAR(body->Rotation(), -10, 0.01);
    EXPECT_THAT(body->Velocity(), IsAt(0, 0));
    // Clears the place for the crate of the next round, which starts at the same point.
    body->object->SetActive(false);
  }
}

TEST_F(Bodies, ATeleportCancelsAMoveAskedForBeforeIt) {
  const Ref<Rigidbody> body = Crate({});
  body->SetGravityScale(0);
  body->MovePosition({3, 0});
  body->MoveRotation(90);
  // Only the position is set, yet the pending rotation is dropped too.
  body->object->SetPosition({-2, 1});
  Steps(1);
  EXPECT_THAT(body->Position(), IsAt(-2, 1));
  EXPECT_NEAR(body->Rotation(), 0, 0.01);
}

TEST_F(Bodies, SleepersNoticeWhenTheirFrozenSupportIsMoved) {
  const Ref<Rigidbody> support = Crate({}), load = Crate({0, 1});
  support->SetType(BodyType::Static);
  ASSERT_TRUE(RunUntil([&] { return !load->IsAwake(); }));
  // A static body does not wake its neighbours by moving into them here; the sleeper has to notice
  // that its support has gone.
  support->object->SetPosition({5, 0});
  RunFor(1);
  EXPECT_LT(load->Position().y, -2);
}

TEST_F(Bodies, NothingFallsThroughAThinFloor) {
  Floor(0.1f);
  std::vector<Ref<Rigidbody>> bodies;
  for (const Vec2& size : {Vec2(0.03f, 0.03f), Vec2(0.05f, 2), Vec2(2, 0.05f), Vec2(1, 1)}) {
    for (const float speed : {0.f, 7.f, 33.f, 1e4f}) {
      for (const float spin : {0.f, 2000.f}) {
        // The 32 bodies stand 9 apart, from -150 to 129, so that they land separately. The highest
        // speed asks for 200 units in one step, against a floor 0.1 thick.
        const Ref<Rigidbody> body = bodies.emplace_back(Crate({bodies.size() * 9.f - 150, 5.3f}, size));
        body->object->SetLayer(Layer::Debris);
        body->SetVelocity({speed / 10, -speed});
        body->SetAngularVelocity(spin);
      }
    }
  }
  RunFor(6);
  for (size_t i = 0; i < bodies.size(); ++i) EXPECT_GT(bodies[i]->Position().y, -0.1f) << i;
}

TEST_F(Bodies, AContinuousBodyHitsWhatADiscreteOneSkips) {
  physics::SetGravity({});
  for (const bool continuous : {false, true}) {
    const float y = continuous ? 10 : 0;
    const Ref<Rigidbody> shot = Crate({0, y}, {0.1f, 0.1f}), plank = Crate({5.5f, y}, {0.1f, 2});
    shot->SetContinuous(continuous);
    // The shot advances 1 per step, from 5 to 6 across the plank at 5.5, and both are only 0.1
    // wide: at no step's end do they overlap. When the hit is found, equal masses share the speed
    // of 50, which leaves 25 for the plank.
    shot->SetVelocity({50, 0});
    Steps(10);
    EXPECT_NEAR(plank->Velocity().x, continuous ? 25 : 0, 0.5);
  }
}

TEST_F(Bodies, EffectorsPushAndCarry) {
  Floor()->object->AddComponent<SurfaceEffector>()->speed = 2;
  const Ref<Rigidbody> parcel = Crate({0, 0.5f});
  const Ref<Collider> zone = Box({0, 50}, {10, 10});
  zone->SetIsTrigger(true);
  zone->object->AddComponent<PointEffector>()->forceMagnitude = 1;
  const Ref<Rigidbody> inside = Crate({-2, 50}), outside = Crate({8, 50});
  // A second collider on the same body must not double the push: a force of 1 on a mass of 1 for
  // one second gives a speed of 1.
  Box({}, {1, 1}, inside->object);
  inside->SetGravityScale(0);
  Steps(50);
  EXPECT_NEAR(parcel->Velocity().x, 2, 0.01);
  EXPECT_THAT(inside->Velocity(), IsAt(-1, 0));
  // The zone ends at x = 5 and this crate begins at 7.5.
  EXPECT_EQ(outside->Velocity().x, 0);
}

}  // namespace
}  // namespace engine
