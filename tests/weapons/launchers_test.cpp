/*
 * Fires launchers and follows what they throw until it flies, slows, falls or bursts. Most
 * launchers are clamped as kinematic bodies so that their aim holds, while the tank cannon is left
 * free because its recoil is being tested. Projectiles are collected from the launch event by
 * Watch, searched for by type with FindAll, or made from a prefab without any launcher. One that
 * goes off destroys itself, which a test sees as its Ref turning false, so a Ref has to be checked
 * before it is used after any time has passed.
 */
#include <algorithm>
#include <cmath>

#include "core/behaviours/timers.h"
#include "core/messages.h"
#include "engine/audio/audio_source.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/shapes/line_renderer.h"
#include "interaction/tools/user_activation.h"
#include "weapons/ballistics/shot.h"
#include "weapons/blast_test.h"
#include "weapons/launchers/javelin.h"
#include "weapons/launchers/projectile_launcher.h"
#include "weapons/launchers/rocket_launcher.h"

namespace game {
namespace {

class Launchers : public BlastTest {
 protected:
  /// Held still in the air, so that only its shots move.
  Ref<GameObject> Clamp(std::string_view item, Vec2 position, bool flipped = false) {
    const Ref<GameObject> made = SpawnItem(item, position, flipped);
    made->GetComponent<Rigidbody>()->SetType(BodyType::Kinematic);
    Frames(2);
    return made;
  }
  /// What it throws, as each is thrown.
  void Watch(Ref<GameObject> launcher) {
    // Clearing the list first lets a test watch several launchers in turn and still count from
    // zero.
    thrown.clear();
    launcher->GetComponent<ProjectileLauncherBehaviour>()->OnLaunch.Add(
        nullptr, [this](Ref<ProjectileLauncherBehaviour>, Ref<GameObject> made) { thrown.push_back(made); });
  }
  Ref<JavelinMissileBehaviour> Missile(Vec2 at) {
    const Ref<GameObject> made = Instantiate(Load<Prefab>("Projectiles/GuidedMissile"), at);
    return made->GetComponent<JavelinMissileBehaviour>();
  }

  template <class T>
  static Found<T> FindAll() {
    // The search by class gives components of no particular type, so the result is narrowed back
    // to T. It covers the whole scene, which is why a size of 1 also shows that no other T is
    // around.
    return GameObject::Narrow<T>(FindComponents(TypeOfClass<T>()));
  }

  std::vector<Ref<GameObject>> thrown;
};

TEST_F(Launchers, AMirroredLauncherThrowsTurnedRoundAndTheOtherWay) {
  for (const bool flipped : {false, true}) {
    const Ref<GameObject> launcher = Clamp("Grenade launcher", {flipped ? -10.f : 10.f, 8}, flipped);
    Watch(launcher);
    Activate(launcher);
    RunFor(0.1f);
    ASSERT_EQ(thrown.size(), 1u);
    const Ref<GameObject> grenade = thrown[0];
    // With this sign one set of limits serves both directions: a mirrored grenade at -12 units a
    // second gives -12 * -1 = 12, which passes the limit of 10.
    const float away = flipped ? -1 : 1;
    EXPECT_GT(grenade->Right().x * away, 0.99f);
    EXPECT_GT(grenade->GetComponent<Rigidbody>()->Velocity().x * away, 10);
    EXPECT_TRUE(grenade->GetComponent<ExplosiveBehaviour>()->Armed);
    // The grenade is armed, so it is removed before it can go off during the next pass.
    Destroy(grenade);
  }
}

TEST_F(Launchers, AnAutomaticThrowerFiresOnceAtAPressAndAgainWhileHeld) {
  const Ref<GameObject> thrower = Clamp("Automatic bolt thrower", {0, 10});
  Watch(thrower);
  Activate(thrower);
  RunFor(0.1f);
  EXPECT_EQ(thrown.size(), 1u);

  const Ref<PhysicalBehaviour> body = thrower->GetComponent<PhysicalBehaviour>();
  ActivateByUser(*body);
  // The condition is false at each check, so the trigger is held for the full second.
  RunUntil([&] { return ActivateContinuouslyByUser(*body), false; }, 1);
  // The count includes the bolt from the single press above, so the held second itself adds 5 to
  // 8.
  EXPECT_GE(thrown.size(), 6u);
  EXPECT_LE(thrown.size(), 9u);
  // Bolts that have already burnt out leave empty Refs in the list and are skipped.
  for (const Ref<GameObject>& bolt : thrown)
    if (bolt) {
      EXPECT_TRUE(bolt->GetComponent<DeleteAfterTime>()) << "thrown bolts burn out";
    }
}

TEST_F(Launchers, TheCrossbowShootsACatalogBoltThatStays) {
  const Ref<GameObject> crossbow = Clamp("Crossbow", {0, 10});
  Watch(crossbow);
  Activate(crossbow);
  RunFor(0.1f);
  ASSERT_EQ(thrown.size(), 1u);
  EXPECT_EQ(thrown[0]->Name(), "Crossbow bolt");
  // Without this timer the bolt is not removed after a while, as bolts of the automatic thrower
  // are.
  EXPECT_FALSE(thrown[0]->GetComponent<DeleteAfterTime>());
}

TEST_F(Launchers, ARocketSpeedsUpAndBlastsTheWallItHits) {
  // Tall enough that no wobble takes the rocket past it, whatever the random stream gives.
  const auto wall = Hang("Steel beam", {20, 10});
  wall->object->SetLocalScale({4, 1});
  wall->object->SetRotation(90);
  wall->rigidbody->SetType(BodyType::Kinematic);
  const Ref<GameObject> launcher = Clamp("Rocket launcher", {0, 10});
  Activate(launcher);
  // One frame is enough for the rocket to exist, and it leaves the starting speed close to that of
  // the launch.
  Frames(1);
  const Found<LaunchedRocketBehaviour> rockets = FindAll<LaunchedRocketBehaviour>();
  ASSERT_EQ(rockets.size(), 1u);
  const Ref<LaunchedRocketBehaviour> rocket = rockets[0];
  const float start = rocket->Speed();
  RunFor(0.2f);
  // The rocket must still be flying here, short of the wall at x = 20, before its speed may be
  // asked for.
  ASSERT_TRUE(rocket);
  EXPECT_GT(rocket->Speed(), start);
  EXPECT_NE(rocket->object->Position().y, 10) << "it wobbles";
  RunUntil([&] { return !rocket; }, 3);
  EXPECT_FALSE(rocket);
  // The trail is counted among the root objects, so it must have been separated from the rocket
  // before the rocket was destroyed.
  EXPECT_GT(CountRoots("Trail"), 0) << "its smoke is left to fade";
}

TEST_F(Launchers, ARocketNeverOutrunsItsLimit) {
  const Ref<LaunchedRocketBehaviour> rocket =
      Instantiate(Load<Prefab>("Projectiles/Rocket"), Vec2(0, 500))->GetComponent<LaunchedRocketBehaviour>();
  // Half a second at this rate would add 500 units a second, so an exact match with MaxSpeed shows
  // that the speed is capped.
  rocket->AccelerationPerSecond = 1000;
  RunFor(0.5f);
  EXPECT_FLOAT_EQ(rocket->Speed(), rocket->MaxSpeed);
}

TEST_F(Launchers, ARocketSlowsInAnImmobilityField) {
  const Ref<GameObject> field = SpawnItem("Immobility field", {0, 0.3f});
  RunFor(0.5f);
  Activate(field);
  RunFor(0.2f);
  // The rocket is made inside the zone of a field that is already on, so it is slowed from the
  // start.
  const Vec2 middle = field->Find("Zone")->Position();
  const Ref<LaunchedRocketBehaviour> rocket =
      Instantiate(Load<Prefab>("Projectiles/Rocket"), middle)->GetComponent<LaunchedRocketBehaviour>();
  rocket->object->SetRight({0, 1});
  // At half a unit a second the rocket covers at most 0.05 units in the time measured, so it does
  // not leave the zone.
  rocket->UnitsPerSecond = 0.5f;
  // With acceleration and wobble at zero, only the field is left to change the speed.
  rocket->AccelerationPerSecond = 0;
  rocket->WobbleIntensity = 0;
  RunFor(0.1f);
  // Two steps bring 0.5 down to 0.5 * 0.8 * 0.8 = 0.32, and 0.1 seconds has to be enough for more
  // than that.
  EXPECT_LT(rocket->Speed(), 0.5f * 0.8f * 0.8f) << "it loses a fifth of its speed at each step";
}

TEST_F(Launchers, AGuidedMissileTakesALargeShotButNotASmallOne) {
  // The two values lie on either side of the limit: exactly 40 is still too small, 40.01 is
  // enough.
  for (const float damage : {40.f, 40.01f}) {
    const Ref<JavelinMissileBehaviour> missile = Missile({0, 300});
    missile->Rigidbody->SetGravityScale(0);
    // This shot comes before take-off and must be survived in both cases, even at the damage that
    // destroys the missile later.
    missile->object->Send<msg::Shot>({{0, 1}, missile->object->Position(), damage, true, {}});
    Frames(1);
    EXPECT_TRUE(missile) << "it cannot go off before it has taken off";
    RunFor(1.1f);
    ASSERT_TRUE(missile->HasTakenOff());
    missile->object->Send<msg::Shot>({{0, 1}, missile->object->Position(), damage, true, {}});
    Frames(1);
    EXPECT_EQ(!missile, damage > 40) << damage;
    if (missile) Destroy(missile->object);
  }
  // Kept in a variable because the begin and end passed to the search have to belong to the same
  // list.
  const Found<GameObject> roots = RootObjects();
  const auto blast =
      std::find_if(roots.begin(), roots.end(), [](auto root) { return root->Name() == "MissileBlast"; });
  ASSERT_NE(blast, roots.end());
  const Ref<AudioSource> boom = (*blast)->GetComponent<AudioSource>();
  EXPECT_TRUE(boom && boom->IsPlaying()) << "it is heard going off";
}

TEST_F(Launchers, AGuidedMissileStandingStillAimsWithoutLead) {
  const Ref<JavelinMissileBehaviour> missile = Missile({0, 300});
  const auto target = Hang("Brick", {30, 300});
  target->rigidbody->SetVelocity({5, 0});
  missile->Target = target;
  missile->TakeOffDelay = 0;
  RunUntil([&] { return missile->HasTakenOff(); }, 1);
  // At zero speed a lead time of distance divided by speed would divide by zero. An infinity or
  // NaN from that would spread to the spin and rotation, which is why both are checked to be
  // finite.
  missile->Rigidbody->SetVelocity({});
  missile->object->SetPosition({0, 400});
  RunFor(0.3f);
  ASSERT_TRUE(missile);
  EXPECT_TRUE(std::isfinite(missile->Rigidbody->AngularVelocity()));
  EXPECT_TRUE(std::isfinite(missile->object->Rotation()));
}

TEST_F(Launchers, AnElectromagneticPulseDropsAMissile) {
  const Ref<JavelinMissileBehaviour> missile = Missile({0, 300});
  RunFor(1.3f);
  ASSERT_TRUE(missile->HasTakenOff());
  // Gravity is off during flight, so the pulse has to turn it on again for the missile to fall.
  EXPECT_EQ(missile->Rigidbody->GravityScale(), 0);
  missile->object->Send<msg::OnEMPHit>();
  EXPECT_TRUE(missile->IsBroken());
  EXPECT_EQ(missile->Rigidbody->GravityScale(), 1);
  const float speed = missile->Rigidbody->Velocity().y;
  RunFor(0.5f);
  EXPECT_LT(missile->Rigidbody->Velocity().y, speed - 3) << "it falls";

  // One still waiting never takes off.
  const Ref<JavelinMissileBehaviour> early = Missile({20, 300});
  Frames(1);
  early->object->Send<msg::OnEMPHit>();
  // The first missile had taken off after 1.3 seconds, so 1.5 would be enough for this one if the
  // pulse had not stopped it.
  RunFor(1.5f);
  EXPECT_FALSE(early->HasTakenOff());
}

TEST_F(Launchers, TheSightLocksOnToABodyAndHandsItToTheMissile) {
  const Ref<GameObject> launcher = Clamp("Guided missile launcher", {0, 6});
  const Ref<JavelinBehaviour> sight = launcher->GetComponent<JavelinBehaviour>();
  RunFor(0.1f);
  // With nothing in its view the sight has no target; the crate is added only afterwards, so the
  // lock must come from looking again.
  EXPECT_FALSE(sight->Target());
  const auto crate = Hang("Crate", {12, 6.2f});
  crate->rigidbody->SetType(BodyType::Kinematic);
  RunFor(0.1f);
  EXPECT_EQ(sight->Target(), crate);
  EXPECT_EQ(sight->Laser->startColor, sight->LockedColor);

  Watch(launcher);
  Activate(launcher);
  RunFor(0.1f);
  ASSERT_EQ(thrown.size(), 1u);
  const Ref<JavelinMissileBehaviour> missile = thrown[0]->GetComponent<JavelinMissileBehaviour>();
  EXPECT_EQ(missile->Target, crate);
  // The missile does not fly straight at the crate but comes down on it, so it is given up to 8
  // seconds.
  RunUntil([&] { return !missile; }, 8);
  EXPECT_FALSE(missile) << "it came down on the crate";
}

TEST_F(Launchers, AMirroredSightLooksTheWayItsMissileGoes) {
  const Ref<GameObject> launcher = Clamp("Guided missile launcher", {0, 6}, true);
  const Ref<JavelinBehaviour> sight = launcher->GetComponent<JavelinBehaviour>();
  const auto crate = Hang("Crate", {-12, 6.2f});
  crate->rigidbody->SetType(BodyType::Kinematic);
  RunFor(0.1f);
  EXPECT_EQ(sight->Target(), crate);
  // The crate is centred on x = -12, so an end point beyond -10 shows that the sight line reaches
  // to about its near side.
  EXPECT_LT(sight->EndPoint().x, -10);
  EXPECT_LT(sight->Laser->positions.front().x, 0) << "it starts at the mirrored front";
}

TEST_F(Launchers, TheShardThrowerThrowsHarderWhenCharged) {
  float speeds[2] = {};
  for (const float charge : {0.f, 5.f}) {
    // The charge also sets the place, x = 0 and x = 50, which keeps the second throw clear of the
    // first thrower.
    const Ref<GameObject> thrower = Clamp("Shard thrower", {charge * 10, 10});
    thrower->GetComponent<PhysicalBehaviour>()->SetCharge(charge);
    const Ref<ShardThrowerBehaviour> behaviour = thrower->GetComponent<ShardThrowerBehaviour>();
    RunFor(0.5f);
    Activate(thrower);
    Frames(2);
    EXPECT_TRUE(thrower->GetComponent<AudioSource>()->IsPlaying()) << "a throw is heard";
    // The comparison serves as the index: slot 0 takes the uncharged speed and slot 1 the charged
    // one.
    speeds[charge > 0] = behaviour->Projectile->rigidbody->Velocity().x;
  }
  EXPECT_GT(speeds[0], 2);
  EXPECT_GT(speeds[1], speeds[0] * 3);
}

TEST_F(Launchers, TheTankCannonKicksBackAndItsShellBursts) {
  // Spawned without Clamp, since a kinematic cannon would not recoil; it gets a second to settle
  // on the ground first.
  const Ref<GameObject> cannon = SpawnItem("Tank cannon", {0, 1});
  RunFor(1);
  const auto wall = Hang("Steel beam", {25, 1});
  wall->object->SetRotation(90);
  wall->rigidbody->SetType(BodyType::Kinematic);
  Activate(cannon);
  Frames(1);
  EXPECT_LT(cannon->GetComponent<Rigidbody>()->Velocity().x, -0.5f);
  const Found<ExplosiveBehaviour> shells = FindAll<ExplosiveBehaviour>();
  ASSERT_EQ(shells.size(), 1u);
  const Ref<ExplosiveBehaviour> shell = shells[0];
  Frames(1);
  EXPECT_GT(shell->object->GetComponent<Rigidbody>()->Velocity().x, 40);
  // At more than 40 units a second the shell needs well under a second to reach the wall at x =
  // 25, so 2 seconds leave ample room.
  RunUntil([&] { return !shell; }, 2);
  EXPECT_FALSE(shell);
}

}  // namespace
}  // namespace game
