/*
 * Checks mechanisms that move or carry things: roller conveyors, moving belts, doors, belts
 * between wheels and cosmetic spinners. The tests place real bodies, let the physics run for a set
 * time and compare positions, angles and speeds within tolerances, because contacts and motors
 * never settle exactly. Several first wait for the scene to come to rest, so that the measured
 * movement comes from the mechanism alone. Copies are made by saving and rebuilding, to show which
 * state survives and which starts afresh.
 */
#include <algorithm>

#include "bodies/limb/limb_behaviour.h"
#include "engine/audio/audio.h"
#include "engine/audio/audio_source.h"
#include "engine/physics/collider.h"
#include "engine/physics/joint.h"
#include "engine/render/shapes/line_renderer.h"
#include "engine/render/sprite_renderer.h"
#include "machines/mechanisms/conveyor.h"
#include "machines/mechanisms/cosmetic_rotation.h"
#include "machines/mechanisms/doors.h"
#include "machines/mechanisms/mechanisms_test.h"
#include "machines/mechanisms/serpentine_belt.h"
#include "support/allocations.h"

namespace game {
namespace {

using ConveyorsTest = MechanismsTest;

TEST_F(ConveyorsTest, AConveyorCarriesACrateAlongWhileOnAndItsSpeedFollowsChargeAndMirroring) {
  const auto conveyor = Spawn<ConveyorBeltBehaviour>("Conveyor", {0, 0.3f});
  const Ref<GameObject> crate = SpawnItem("Crate", {-0.9f, 1.1f});
  // The crate is dropped from a little above and must come to rest before its starting place is
  // read.
  RunFor(0.5f);
  const float start = crate->Position().x;
  const auto motor = conveyor->WheelJoints[3]->object->GetComponent<AudioSource>();
  ASSERT_TRUE(motor && motor->clip);
  EXPECT_LT(motor->volume, 0.01f);

  // At about 0.75 units a second, and always on the rollers; heard while it runs.
  Activate(conveyor->object);
  RunFor(2);
  // 0.75 units a second for 2 s gives 1.5. The height check after it shows that the crate was
  // carried, not dropped off the rollers.
  EXPECT_NEAR(crate->Position().x - start, 1.5f, 0.3f);
  EXPECT_GT(crate->Position().y, 0.8f);
  EXPECT_GT(motor->volume, 0.25f);

  conveyor->PhysicalBehaviour->ForceNoCharge = true;
  // With charge suppressed the influence drops out, and the final speed is the set speed alone.
  EXPECT_EQ(conveyor->FinalSpeed(), conveyor->Speed);
  conveyor->PhysicalBehaviour->ForceNoCharge = false;
  conveyor->Speed = 3;
  conveyor->ChargeInfluence = 1;
  conveyor->PhysicalBehaviour->SetCharge(2);
  // Charge is added to the speed in proportion to its influence: 3 + 1 * 2 = 5. The mirrored
  // conveyor below gets the same sum with its sign turned, so charge speeds it up as well instead
  // of slowing it.
  EXPECT_NEAR(conveyor->FinalSpeed(), 5, 1e-4f);
  const auto mirrored = Spawn<ConveyorBeltBehaviour>("Conveyor", {0, 3}, true);
  mirrored->Speed = 3;
  mirrored->ChargeInfluence = 1;
  mirrored->PhysicalBehaviour->SetCharge(2);
  EXPECT_NEAR(mirrored->FinalSpeed(), -5, 1e-4f);
}

TEST_F(ConveyorsTest, ADisabledConveyorIgnoresUseAndStaysOffWhenEnabledAgain) {
  const auto conveyor = Spawn<ConveyorBeltBehaviour>("Conveyor", {0, 0.3f});
  Activate(conveyor->object);
  ASSERT_TRUE(conveyor->Activated);
  conveyor->enabled = false;
  // No frame runs in between: disabling has to stop the motors at once. Enabling it later does not
  // bring the earlier state back.
  EXPECT_FALSE(conveyor->Activated || conveyor->WheelJoints[0]->UseMotor());
  Activate(conveyor->object);
  EXPECT_FALSE(conveyor->Activated);
  conveyor->enabled = true;
  Frames();
  EXPECT_FALSE(conveyor->Activated || conveyor->WheelJoints[0]->UseMotor());
}

TEST_F(ConveyorsTest, AMovingBeltBringsALoadToItsOwnSpeedAgainstItsDirectionAndNoFurther) {
  const auto belt = Spawn<ConveyorBeltEffector>("Moving belt surface", {0, 0.3f});
  const Ref<GameObject> crate = SpawnItem("Crate", {-1.1f, 1.2f});
  const auto body = crate->GetComponent<Rigidbody>();
  // Starts every round alike, at rest in the same place. Without it the crate would keep its
  // speed, or have left the belt, by the time the next setting is tried.
  const auto putBack = [&] {
    body->SetPosition({-1.1f, 1});
    body->SetVelocity({});
    RunFor(1.5f);
  };
  putBack();
  EXPECT_NEAR(body->Velocity().x, belt->Speed, 0.15f);  // `Direction` is to the left
  // Another half second shows that the load stays at the belt's speed instead of gaining more with
  // every step of contact.
  RunFor(0.5f);
  EXPECT_NEAR(body->Velocity().x, belt->Speed, 0.15f);
  // The belt is a loose body too, so the push it gives the crate must not send it sliding the
  // other way.
  EXPECT_NEAR(belt->object->GetComponent<Rigidbody>()->Velocity().x, 0, 0.05f);

  // A saved limit that is out of range handles no contact at all, and sizes nothing.
  for (const int limit : {-5, 0}) {
    belt->MaximumBodies = limit;
    putBack();
    EXPECT_LT(std::abs(body->Velocity().x), 0.1f) << limit;
  }
  // A huge limit has to be harmless, as the belt must not reserve room for that many bodies. At
  // speed 0 the belt holds the crate still.
  belt->MaximumBodies = 1 << 30;
  belt->Speed = 0;
  putBack();
  EXPECT_LT(std::abs(body->Velocity().x), 0.1f);
}

// The belt takes back what it gives each load, however many points a load touches it at: a body lying on it
// with all its limbs is carried, and the belt does not drive itself away from under it.
TEST_F(ConveyorsTest, AMovingBeltUnderABodyLyingOnItStaysWhereItIs) {
  // With a barrel standing by, the body comes to lie along the belt.
  SpawnItem("Barrel", {5, 3});
  RunFor(2);
  const auto belt = Spawn<ConveyorBeltEffector>("Moving belt surface", {0, 0});
  RunFor(1);
  // The belt has had a second to come to rest, so its height is read now and not taken from where
  // it was spawned.
  const Ref<GameObject> human = SpawnItem("Human", {0.8f, belt->object->Position().y + 1.2f});
  Frames(5);
  // The limbs lose their health so that the human ends up lying on the belt, touching it at many
  // points at once.
  for (Ref<LimbBehaviour> limb : human->GetComponentsInChildren<LimbBehaviour>()) limb->Health = 0;
  RunFor(5);
  const Ref<Rigidbody> body = belt->object->GetComponent<Rigidbody>();
  EXPECT_LT(std::abs(belt->object->Position().x), 1);
  // If the belt took back more or less than it gave, the difference would build up over the 5 s
  // and drive it off. A drift below 1 unit, slower than its own speed, rules that out.
  EXPECT_LT(std::abs(body->Velocity().x), std::abs(belt->Speed));
}

TEST_F(ConveyorsTest, DoorSkinsWrapRoundBothWaysAndAPlainDoorIgnoresTheButtons) {
  const auto door = Spawn<DoorBehaviour>("Door", {0, 1.3f});
  const int last = static_cast<int>(door->Sprites.size()) - 1;
  ASSERT_GE(last, 1);
  const auto sprite = door->object->GetComponent<SpriteRenderer>();
  const auto open = door->door->GetComponent<SpriteRenderer>();
  door->chosenIndex = last;
  door->NextSkin();
  EXPECT_EQ(door->chosenIndex, 0);
  door->PreviousSkin();
  EXPECT_EQ(door->chosenIndex, last);
  EXPECT_EQ(sprite->sprite, door->Sprites[last].Main);
  EXPECT_EQ(open->sprite, door->Sprites[last].Opened);
  // Stepping back from 0 is the risky case: in C++ a remainder of a negative number is negative,
  // so -1 % n would give -1 and index outside the list.
  for (int i = 0; i < 6; ++i) {
    door->PreviousSkin();
    EXPECT_GE(door->chosenIndex, 0);
  }

  const auto plain =
      Instantiate(Load<Prefab>("Tests/PlainDoor"), Vec2{3, 1.3f})->GetComponent<DoorBehaviour>();
  Frames();
  plain->NextSkin();
  plain->PreviousSkin();
  // A door without skins has the index -1, and both buttons must leave it there.
  EXPECT_EQ(plain->chosenIndex, -1);
}

TEST_F(ConveyorsTest, ADoorOpensByItsCollidersAndACopyKeepsItsSkinButStartsShut) {
  const auto door = Spawn<DoorBehaviour>("Door", {0, 1.3f});
  // Takes all the started sounds whatever name is asked for, so a call whose result is dropped
  // just clears the list.
  const auto heard = [](std::string_view sound) {
    return std::ranges::count_if(audio::TakeStarted(), [sound](const audio::StartedClip& one) {
      return one.clip->name.starts_with(sound);
    });
  };
  heard("");
  Activate(door->object);
  EXPECT_TRUE(door->IsOpen() && door->door->IsActive());
  // The colliders change over within the activation itself, before a frame has run; the sound is
  // looked for a frame later.
  EXPECT_FALSE(door->mainCollider->enabled);
  EXPECT_TRUE(door->doorOpenedCollider->enabled && door->doorOpenedCollider2->enabled);
  Frames();
  EXPECT_EQ(heard("DoorOpen"), 1);

  // A body can pass through the open doorway.
  const Body block = Float("Block", {-1.5f, 1.3f});
  block->object->SetLocalScale({0.5f, 0.5f});
  // At 4 units a second the block could travel 4 units from -1.5. Getting beyond 0.8 takes it
  // right through the door at 0.
  block->rigidbody->SetVelocity({4, 0});
  RunFor(1);
  EXPECT_GT(block->object->Position().x, 0.8f);

  door->chosenIndex = 1;
  // Setting the index alone does not change what is drawn; this call puts the sprites in place.
  door->SetSpritesToIndex();
  const Ref<GameObject> copy = Rebuilt(door->object, {3, 0});
  Frames();
  const auto restored = copy->GetComponent<DoorBehaviour>();
  EXPECT_EQ(restored->chosenIndex, 1);
  EXPECT_EQ(copy->GetComponent<SpriteRenderer>()->sprite, door->Sprites[1].Main);
  // The door was open when it was saved, so a shut copy shows that the open state is dropped while
  // the skin is kept.
  EXPECT_FALSE(restored->IsOpen());
  EXPECT_TRUE(restored->mainCollider->enabled);

  heard("");
  Activate(door->object);
  Frames();
  EXPECT_FALSE(door->IsOpen());
  EXPECT_EQ(heard("DoorShut"), 1);
}

TEST_F(ConveyorsTest, ATruckDoorSwingsShutToTheSideOfItsTruckHoweverLargeAndOpensWhenActivated) {
  // A negative x mirrors the cab, and the side on which the door shuts must follow that sign,
  // whatever the size.
  for (const Vec2 scale : {Vec2{1, 1}, Vec2{-1, 1}, Vec2{2.5f, 2.5f}, Vec2{-1.7f, 1.7f}}) {
    SCOPED_TRACE(scale.x);
    const Ref<GameObject> cab = Instantiate(Load<Prefab>("Tests/TruckCab"), Vec2{0, 4});
    cab->SetLocalScale(scale);
    const auto door = cab->GetComponentInChildren<TruckDoorBehaviour>();
    const auto hinge = door->object->GetComponent<HingeJoint>();
    RunFor(3);
    EXPECT_NEAR(hinge->JointAngle(), scale.x > 0 ? 90 : -90, 3);
    Frames();
    // The motor runs at three times the angle still to go, so with 10 degrees left it turns at 30
    // degrees a second and slows as it closes in.
    EXPECT_NEAR(hinge->MotorSpeed(), 3 * DeltaAngle(hinge->JointAngle(), door->TargetAngle()), 0.01f);

    Activate(door->object);
    RunFor(3);
    EXPECT_NEAR(hinge->JointAngle(), 0, 3);
    Destroy(cab);
    Frames();
  }
}

TEST_F(ConveyorsTest, ABeltTurnsALargerWheelSlowerByTheRatioOfTheirCircumferences) {
  const Body small = Hang("Paintable circle", {0, 3});
  const Body large = Hang("Paintable circle", {3, 3});
  large->object->SetLocalScale({2, 2});
  for (const Body wheel : {small, large}) {
    // Pinned in place, the wheels can turn but not be pulled together by the belt.
    wheel->rigidbody->SetFreezeX(true);
    wheel->rigidbody->SetFreezeY(true);
  }
  Frames();
  const auto belt = Lay<SerpentineBeltBehaviour>("SerpentineBeltTool", small->object->Position(),
                                                 large->object->Position());
  ASSERT_TRUE(belt);
  EXPECT_EQ(belt->Self, small);
  EXPECT_EQ(belt->Other, large);
  // The large wheel has twice the circumference, so it turns 1 / 2 as fast.
  EXPECT_NEAR(belt->GearRatio(), 0.5f, 0.01f);
  EXPECT_TRUE(belt->LineRenderer->enabled);
  EXPECT_GT(belt->LineRenderer->positions.size(), 3u);
  // It is drawn anew in every frame, into the same memory.
  belt->UpdateBelt();
  // The call before this one lets the buffers reach their size; from then on an update must not
  // allocate.
  EXPECT_EQ(AllocationsIn([&] { belt->UpdateBelt(); }), 0u);

  small->rigidbody->SetAngularVelocity(200);
  RunFor(0.2f);
  EXPECT_NEAR(large->rigidbody->AngularVelocity(), small->rigidbody->AngularVelocity() * 0.5f, 1);
  // The small wheel gives up part of its 200 to set the large one going, but the belt must not
  // brake the pair to a halt.
  EXPECT_GT(small->rigidbody->AngularVelocity(), 90);

  // A copy of the pair is belted again, between the copies.
  CopyAndPaste({small, large}, {0, 3});
  Frames(2);
  EXPECT_EQ(Count<SerpentineBeltBehaviour>(), 2);
  for (Ref<SerpentineBeltBehaviour> each : FindComponents<SerpentineBeltBehaviour>()) {
    if (each == belt) continue;
    EXPECT_TRUE(each->Self && each->Other && each->Self != each->Other);
    // A belt whose end still pointed at an original would tie the copy to the first pair.
    EXPECT_NE(each->Self, small);
  }

  Destroy(large->object);
  Frames(2);
  // Losing one wheel removes the belt, and the copied pair keeps its own.
  EXPECT_FALSE(belt);
  EXPECT_EQ(Count<SerpentineBeltBehaviour>(), 1);
}

TEST_F(ConveyorsTest, ABeltKeepsItsRatioWithinBoundsAndDoesNothingOnOneBody) {
  const Body tiny = Float("Block", {0, 3});
  const Body large = Float("Block", {4, 3});
  tiny->object->SetLocalScale({0.001f, 0.001f});
  large->object->SetLocalScale({4, 4});
  Frames();
  // The true ratios are 0.001 / 4 = 0.00025 and its inverse 4000, which are held to the bounds
  // 0.01 and 1000.
  for (const auto& [self, other, ratio] : {std::tuple{tiny, large, 0.01f}, {large, tiny, 1000.f}}) {
    const auto belt = self->object->AddComponent<SerpentineBeltBehaviour>();
    belt->Self = self;
    belt->Other = other;
    Frames(2);
    EXPECT_NEAR(belt->GearRatio(), ratio, ratio * 1e-4f);
    Destroy(belt);
  }

  const Body single = Float("Block", {-2, 5});
  const auto loop = single->object->AddComponent<SerpentineBeltBehaviour>();
  loop->Self = single;
  loop->Other = single;
  single->rigidbody->SetAngularVelocity(90);
  RunFor(0.2f);
  // With both ends on one body there is nothing to drive: no line is drawn, and the spin of 90 is
  // left as it is.
  EXPECT_FALSE(loop->LineRenderer->enabled);
  EXPECT_NEAR(single->rigidbody->AngularVelocity(), 90, 2);
}

TEST_F(ConveyorsTest, ACosmeticSpinnerSpeedsUpTowardsItsTargetAndRunsDownWhenToldToStop) {
  const Ref<GameObject> part = CreateObject("Spinner");
  const auto spinner = part->AddComponent<CosmeticRotationBehaviour>();
  spinner->RotationSpeedTarget = 100;
  spinner->Acceleration = 0.9f;
  spinner->Dampening = 0.99f;
  RunFor(3);
  EXPECT_NEAR(spinner->CurrentSpeed(), 100, 6);
  EXPECT_NE(part->LocalRotation(), 0);
  spinner->ShouldRotate = false;
  spinner->Dampening = 0.1f;
  RunFor(2);
  // ShouldRotate stops the drive but not the part; it is the dampening that runs the speed down.
  EXPECT_LT(spinner->CurrentSpeed(), 2);

  const auto tilted = CreateObject("Tilted")->AddComponent<CosmeticRotationBehaviour>();
  tilted->Axis = CosmeticRotationBehaviour::RotAxis::Y;
  tilted->RotationSpeedTarget = 1000;
  tilted->Acceleration = 0.99f;
  tilted->Dampening = 1;
  RunFor(0.5f);
  // A turn about Y cannot be a rotation in the plane, so it shows as a narrower x scale while the
  // rotation stays 0.
  EXPECT_EQ(tilted->object->LocalRotation(), 0);
  EXPECT_LT(tilted->object->LocalScale().x, 1);
}

}  // namespace
}  // namespace game
