/*
 * Places turrets in a room, lets simulated time pass and checks their state, their targets and the
 * number of shots. The sentry and ceiling tests count shots through a listener on the gun's OnFire
 * that raises the fixture's counter, while the laser test counts the bolts present in the scene.
 * Humans serve as targets and upright kinematic beams as cover. Many checks bracket a duration by
 * looking shortly before and shortly after it should end, so the order and length of the runs
 * matter.
 */
#include "bodies/limb/limb_behaviour.h"
#include "bodies/person/person_behaviour.h"
#include "core/messages.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/shapes/line_renderer.h"
#include "weapons/blast_test.h"
#include "weapons/energy/blaster.h"
#include "weapons/firearms/firearm.h"
#include "weapons/turrets/ceiling_turret.h"
#include "weapons/turrets/sentry_turret.h"

namespace game {
namespace {

using AI = SentryTurretAIState;

class Turrets : public BlastTest {
 protected:
  Ref<SentryTurretBehaviour> Sentry(Vec2 at) {
    const Ref<SentryTurretBehaviour> sentry =
        SpawnItem("Sentry turret", at)->GetComponent<SentryTurretBehaviour>();
    // The sentry gets a second to come to rest before its shots are counted.
    RunFor(1);
    sentry->object->Find("Head")->GetComponent<FirearmBehaviour>()->OnFire.Add(nullptr, [this] { ++shots; });
    return sentry;
  }
  // No time passes here, so the caller's next run starts with the human newly placed.
  PersonBehaviour& Human(Vec2 at) {
    const auto person = SpawnItem("Human", at)->GetComponent<PersonBehaviour>();
    return *person;
  }
  /// A wall that hides whatever is behind it.
  void Wall(Vec2 at) {
    const auto wall = Hang("Steel beam", at);
    wall->object->SetRotation(90);
    wall->rigidbody->SetType(BodyType::Kinematic);
  }

  // GoogleTest builds a new fixture for each test, so the count starts at zero.
  int shots = 0;
};

TEST_F(Turrets, ASentryDeploysAndFiresAtAHumanThenSearchesAndRetires) {
  const Ref<SentryTurretBehaviour> sentry = Sentry({0, 0.6f});
  // Its bullets pass through everything, so that the human lives until taken away.
  sentry->object->Find("Head")->GetComponent<FirearmBehaviour>()->LayersToHit = {};
  PersonBehaviour& human = Human({6, 1.22f});
  RunUntil([&] { return sentry->State == AI::Firing; }, 2);
  ASSERT_EQ(sentry->State, AI::Firing);
  RunFor(0.9f);
  EXPECT_EQ(shots, 0) << "the first shot waits a second";
  // Two seconds after firing began, one of them spent waiting, leaves about one second of fire for
  // the 4 to 9 shots.
  RunFor(1.1f);
  EXPECT_GE(shots, 4);
  EXPECT_LE(shots, 9);

  Destroy(human.object);
  RunUntil([&] { return sentry->State == AI::Searching; }, 1);
  EXPECT_EQ(sentry->State, AI::Searching);
  // The search is still on after 3.5 seconds and over after 4.5, which brackets its length.
  RunFor(3.5f);
  EXPECT_EQ(sentry->State, AI::Searching);
  RunFor(1);
  EXPECT_EQ(sentry->State, AI::Idle);
}

TEST_F(Turrets, ASentryDoesNotSeeThroughAWall) {
  const Ref<SentryTurretBehaviour> sentry = Sentry({0, 0.6f});
  // Halfway between the sentry at 0 and the human at 6.
  Wall({3, 2});
  Human({6, 1.22f});
  RunFor(2);
  EXPECT_EQ(sentry->State, AI::Idle);
  EXPECT_EQ(shots, 0);
}

TEST_F(Turrets, ASentrysAimingBeamEndsOnTheWallInItsWay) {
  const Ref<SentryTurretBehaviour> sentry = Sentry({0, 0.6f});
  const Ref<GameObject> head = sentry->object->Find("Head");
  const Ref<LineRenderer> beam = head->GetComponent<LineRenderer>();
  Frames(2);
  // The beam's points are in the head's space, so its end is converted before it is compared with
  // world positions.
  EXPECT_GT(head->TransformPoint(beam->positions.back()).x, 3.5f) << "nothing in the way";
  Wall({2, 2});
  Frames(2);
  const float end = head->TransformPoint(beam->positions.back()).x;
  EXPECT_GT(end, 1.5f);
  EXPECT_LT(end, 2.1f);
}

TEST_F(Turrets, ASentryKnockedOverSpraysThenFallsSilentForGood) {
  const Ref<SentryTurretBehaviour> sentry = Sentry({0, 5});
  // Without gravity the sentry neither drops nor rights itself, so only the rotation set here
  // decides whether it counts as knocked over.
  sentry->object->GetComponent<Rigidbody>()->SetGravityScale(0);
  sentry->object->SetRotation(120);
  RunFor(0.5f);
  EXPECT_EQ(sentry->State, AI::Panicking);
  // This makes 1.5 seconds on its side, longer than the second it may panic.
  RunFor(1);
  EXPECT_TRUE(sentry->disabled);
  EXPECT_GE(shots, 5) << "it sprays while it panics";
  const int sprayed = shots;
  // Upright again with a human beside it, a working sentry would deploy. This one must stay idle
  // and the count must not move.
  sentry->object->SetRotation(0);
  Human({6, 5});
  RunFor(2);
  EXPECT_EQ(shots, sprayed);
  EXPECT_EQ(sentry->State, AI::Idle);
}

TEST_F(Turrets, ASentryPutUprightSoonPanicsOutItsSecondAndGoesIdle) {
  const Ref<SentryTurretBehaviour> sentry = Sentry({0, 5});
  sentry->object->GetComponent<Rigidbody>()->SetGravityScale(0);
  sentry->object->SetRotation(120);
  RunFor(0.5f);
  sentry->object->SetRotation(0);
  // With no gravity to settle it, any spin left from the spraying would tip it over again.
  sentry->object->GetComponent<Rigidbody>()->SetAngularVelocity(0);
  // Panic began about 0.8 seconds ago and still runs, although the sentry is upright. At 1.3
  // seconds it is over, and being upright by then spares the sentry from being disabled.
  RunFor(0.3f);
  EXPECT_EQ(sentry->State, AI::Panicking);
  RunFor(0.5f);
  EXPECT_EQ(sentry->State, AI::Idle);
  EXPECT_FALSE(sentry->disabled);
}

TEST_F(Turrets, ASentryExplodesOnceHoweverOftenItIsToldTo) {
  const Ref<SentryTurretBehaviour> sentry = Sentry({0, 0.6f});
  sentry->object->Send<msg::OnEMPHit>();
  sentry->object->Send<msg::OnEMPHit>();
  // All three orders come before a frame passes, so the object still exists for each of them and
  // the single debris root shows that the later ones did nothing.
  sentry->Explode();
  Frames(2);
  EXPECT_FALSE(sentry);
  EXPECT_EQ(CountRoots("SentryTurretDebris"), 1);
}

TEST_F(Turrets, TheCeilingTurretTracksAndFiresWithinItsRange) {
  const Ref<GameObject> mount = SpawnItem("Ceiling turret", {0, 6});
  mount->GetComponent<Rigidbody>()->SetType(BodyType::Kinematic);
  const Ref<CeilingTurretBehaviour> turret = mount->GetComponent<CeilingTurretBehaviour>();
  const Ref<FirearmBehaviour> gun = mount->Find("Gun")->GetComponent<FirearmBehaviour>();
  gun->OnFire.Add(nullptr, [this] { ++shots; });
  RunFor(0.5f);

  turret->SetRange(-5);
  // A negative range is clamped to zero.
  EXPECT_EQ(turret->SightRadius, 0);
  Human({3, 1.22f});
  RunFor(2);
  EXPECT_EQ(shots, 0) << "with no range it sees nobody";

  turret->SetRange(20);
  // Finding the target and firing have separate time limits, so a failure tells which of the two
  // did not happen.
  RunUntil([&] { return turret->HasTarget(); }, 2);
  EXPECT_TRUE(turret->HasTarget());
  RunUntil([&] { return shots >= 2; }, 4);
  EXPECT_GE(shots, 2);
}

TEST_F(Turrets, ALaserTurretFiresFasterWhenChargedAndBreaksForGood) {
  const Ref<GameObject> base = SpawnItem("Laser turret", {0, 0.3f});
  RunFor(0.5f);
  const Ref<LaserTurretBehaviour> turret = base->Find("Head")->GetComponent<LaserTurretBehaviour>();
  const auto bolts = [] {
    return static_cast<int>(FindComponents(TypeOfClass<BlasterboltBehaviour>()).size());
  };
  // No time passes between the calls, so only the first finds the gun ready.
  for (int i = 0; i < 3; ++i) turret->Shoot();
  Frames(1);
  EXPECT_EQ(bolts(), 1) << "the cooldown holds back the rest";

  turret->physicalBehaviour->SetCharge(100 * turret->cooldown);
  for (int i = 0; i < 3; ++i) turret->Shoot();
  Frames(1);
  // All three calls fire this time, and the first bolt is still in flight: 1 + 3 = 4.
  EXPECT_EQ(bolts(), 4);

  base->Find("Head")->Send<msg::OnEMPHit>();
  EXPECT_TRUE(turret->IsBroken);
  // The count stays at 4 after this activation, so none of the earlier bolts may vanish within the
  // frame either.
  Activate(base->Find("Head"));
  Frames(1);
  EXPECT_EQ(bolts(), 4) << "broken, it fires no more";
}

}  // namespace
}  // namespace game
