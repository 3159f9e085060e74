#include "bodies/person_test.h"

#include "bodies/active/active_human.h"
#include "core/global.h"
#include "frontend/stats/local_stats.h"
#include "support/allocations.h"
#include "world/maps/map_light.h"

namespace game {
namespace {

/// Each species facing each way.
class EveryPerson : public PersonTest, public testing::WithParamInterface<std::tuple<const char*, bool>> {
 protected:
  const float forward = std::get<1>(GetParam()) ? -1 : 1;
  PersonBehaviour& person = Standing(0, std::get<0>(GetParam()), std::get<1>(GetParam()));
};
INSTANTIATE_TEST_SUITE_P(People, EveryPerson,
                         testing::Combine(testing::Values("Human", "Android"), testing::Bool()),
                         [](const auto& test) {
                           return std::get<0>(test.param) +
                                  std::string(std::get<1>(test.param) ? "Left" : "Right");
                         });

TEST_P(EveryPerson, StandsForAMinuteAndRecoversFromPushes) {
  const float metres = 2 * person.object->LocalScale().y * Global::MetricMultiplier;
  EXPECT_TRUE(metres >= 1.59f && metres <= 2) << metres;
  RunFor(60);
  EXPECT_TRUE(IsUpright(person));
  EXPECT_NEAR(Where(person, kHips).x, 0, 0.3f);

  for (const Vec2 direction : {kLeft, kRight}) {
    person.Limbs[kChest]->PhysicalBehaviour->rigidbody->AddImpulse(direction * 2.5f);
    RunFor(4);
    EXPECT_TRUE(IsUpright(person));
  }
  EXPECT_GT(person.AverageHealth(), 0.999f);
  for (Ref<LimbBehaviour> limb : person.Limbs) EXPECT_EQ(limb->JointStress(), 0) << limb->object->Name();
}

TEST_P(EveryPerson, WalksTheWayItFacesUntilReleased) {
  Choose(*person.Head, "Walk");
  RunFor(10);
  EXPECT_GT(Where(person, kHips).x * forward, 7);
  Choose(*person.Head, "Clear animation override");
  RunFor(3);
  EXPECT_EQ(person.ActivePose()->State, PoseState::Rest);
  EXPECT_TRUE(IsUpright(person));
  EXPECT_GT(person.AverageHealth(), 0.999f);
}

TEST_P(EveryPerson, SitsUpStraightAndUnhurt) {
  Choose(*person.Head, "Sit");
  RunFor(5);
  EXPECT_LT(Where(person, kHips).y, 0.35f);
  EXPECT_NEAR(WrapAngle(person.Limbs[kChest]->object->Rotation()), 0, 20);
  EXPECT_GT((Where(person, kFoot).x - Where(person, kHips).x) * forward, 0.4f);
  // It lowers itself rather than dropping onto its seat, so that not even its hips are bruised.
  EXPECT_GT(person.AverageHealth(), 0.999f);
}

TEST_F(PersonTest, ChoosesThePoseThatItsStateCallsFor) {
  const std::pair<PoseState, void (*)(PersonBehaviour&)> cases[] = {
      {PoseState::Protective, [](PersonBehaviour& p) { p.ShockLevel = 0.6f; }},
      {PoseState::WrithingInPain, [](PersonBehaviour& p) { p.PainLevel = p.ShockLevel = 1; }},
      {PoseState::Walking, [](PersonBehaviour& p) { p.DesiredWalkingDirection = -2; }},
      {PoseState::BrainDamage, [](PersonBehaviour& p) { p.SeizureTime = p.OverridePoseIndex = 7; }},
      {PoseState::Sitting, [](PersonBehaviour& p) { p.OverridePoseIndex = p.Poses.size() + 7; }},
      {PoseState::Rest, [](PersonBehaviour& p) { p.OverridePoseIndex = -5; }},
      {PoseState::Rest, [](PersonBehaviour& p) { p.OverridePoseIndex = 7, p.Head->Damage(1000); }}};
  for (const auto& [pose, cause] : cases) {
    PersonBehaviour& person = Standing();
    cause(person);
    Frames(2);
    EXPECT_EQ(person.ActivePose()->State, pose);
    Destroy(person.object);
    Frames();
  }
}

TEST_F(PersonTest, FlailsInALongFallAndIsHurtByTheLanding) {
  PersonBehaviour& person = *SpawnItem("Human", {0, 14})->GetComponent<PersonBehaviour>();
  Frames();
  EXPECT_TRUE(RunUntil([&] { return person.ActivePose()->State == PoseState::Flailing; }, 2));
  RunFor(3);
  int bruises = 0;
  for (Ref<LimbBehaviour> limb : person.Limbs) bruises += limb->BruiseCount;
  EXPECT_GT(bruises, 0);
  EXPECT_LT(person.AverageHealth(), 0.97f);
}

// The limb manager runs each person's frame after its limbs': once a frame, for every person.
TEST_F(PersonTest, EachPersonHasOneFrameInEachFrame) {
  PersonBehaviour* people[] = {&Standing(-1), &Standing(1)};
  for (PersonBehaviour* person : people) person->DesiredWalkingDirection = 3;
  Frames(30);
  for (PersonBehaviour* person : people)
    EXPECT_NEAR(person->DesiredWalkingDirection, 3 - 30 * Time::Delta(), 1e-4f);
}

// People made from one template stand in poses of one shared copy, yet a pose changed on one of them is its
// own.
TEST_F(PersonTest, PeopleShareTheirPosesUntilOneIsChanged) {
  PersonBehaviour &first = Standing(-1), &second = Standing(1);
  Frames();
  const auto entry = [](const PersonBehaviour& person, Part part) {
    return person.Poses[0].Find(*person.Limbs[part]);
  };
  ASSERT_TRUE(entry(first, kThigh));
  EXPECT_EQ(entry(first, kThigh), entry(second, kThigh));

  RagdollPose& changed = second.Poses[0];
  const float angle = entry(first, kThigh)->Angle;
  for (RagdollPose::LimbPose& each : changed.Angles)
    if (each.Limb == second.Limbs[kThigh]) each.Angle = angle + 40;
  changed.BuildAngleDictionary();
  EXPECT_EQ(entry(second, kThigh)->Angle, angle + 40);
  EXPECT_EQ(entry(first, kThigh)->Angle, angle);
  EXPECT_EQ(entry(second, kShin)->Angle, entry(first, kShin)->Angle);
}

TEST_F(PersonTest, EachDeathAndRevivalIsCountedOnce) {
  auto& stats = NonSteamStatManager::Stats();
  PersonBehaviour& person = Standing();
  person.Head->Health = 0;
  RunFor(0.2f);
  EXPECT_TRUE(person.Braindead);
  EXPECT_FALSE(person.Limbs[kChest]->CirculationBehaviour->IsPump);
  EXPECT_EQ(stats.GetStat("BODY_COUNT"), 1);

  person.Braindead = false;
  person.Head->Health = 100;
  RunFor(0.2f);
  EXPECT_EQ(stats.GetStat("ENTITIES_REVIVED"), 1);

  TearOff(*person.Head);
  RunFor(4);
  EXPECT_FALSE(person.IsAlive());
  EXPECT_LT(Where(person, kChest).y, 0.6f);
  EXPECT_EQ(stats.GetStat("BODY_COUNT"), 2);
}

TEST_F(PersonTest, DrownsWithAWetHead) {
  PersonBehaviour& person = Standing();
  const auto holdUnder = [&] {
    person.Head->PhysicalBehaviour->Wetness = 1;
    // One who faints may knock its head as it falls, and that bleeding would take breath too.
    person.Head->CirculationBehaviour->InternalBleedingIntensity = 0;
    return !person.IsAlive();
  };
  EXPECT_FALSE(RunUntil(holdUnder, 20));
  EXPECT_NEAR(person.OxygenLevel, 0.5f, 0.05f);
  EXPECT_TRUE(RunUntil(holdUnder, 60));
}

TEST_F(PersonTest, ACopyKeepsItsSizeAndInjuriesAndLivesOnItsOwn) {
  PersonBehaviour& person = Standing();
  person.Limbs[kThigh]->Damage(30);
  TearOff(*person.Limbs[kArm]);
  RunFor(2);
  // A copy starts at rest, while the original may be writhing.
  Global::main->SetPaused(true);
  RunFor(1);
  PersonBehaviour& copy = Paste(person);

  EXPECT_EQ(copy.object->LocalScale(), person.object->LocalScale());
  for (size_t i = 0; i < person.Limbs.size(); ++i) {
    const LimbBehaviour &limb = *person.Limbs[i], &twin = *copy.Limbs[i];
    SCOPED_TRACE(limb.object->Name());
    EXPECT_NEAR(twin.Health, limb.Health, 0.5f);
    EXPECT_NEAR(twin.GetMassStrengthRatio(), limb.GetMassStrengthRatio(), 0.001f);
    EXPECT_NEAR(twin.CirculationBehaviour->GetAmountOfBlood(), limb.CirculationBehaviour->GetAmountOfBlood(),
                0.05f);
    EXPECT_EQ(twin.IsConnectedToRoot(), limb.IsConnectedToRoot());
    EXPECT_LT(Distance(twin.object->Position(), limb.object->Position() + Vec2{6, 0}), 0.05f);
  }
  EXPECT_FALSE(copy.Limbs[kArm]->Joint);

  Global::main->SetPaused(false);
  person.Head->Crush();
  RunFor(1);
  EXPECT_FALSE(person.IsAlive());
  EXPECT_TRUE(copy.IsAlive());
}

TEST_F(PersonTest, AMirroredCopyKeepsTheAnglesAndLimitsOfItsJoints) {
  PersonBehaviour& person = Standing(0, "Human", true);
  person.OverridePose(PoseState::Sitting);
  RunFor(4);
  PersonBehaviour& copy = Paste(person);
  // Like any new person it spends its first step in the resting pose.
  RunFor(2);
  EXPECT_NEAR(copy.Limbs[kThigh]->object->Rotation(), person.Limbs[kThigh]->object->Rotation(), 5);
  EXPECT_NEAR(copy.Limbs[kThigh]->Joint->JointAngle(), person.Limbs[kThigh]->Joint->JointAngle(), 3);
  EXPECT_EQ(copy.Limbs[kThigh]->Joint->Limits(), person.Limbs[kThigh]->Joint->Limits());
}

// A corpse costs the solver nothing once it has come to rest, though its muscles still slacken, its rot
// stiffens them, and one on Auto Attack still lets its arms hang.
TEST_F(PersonTest, ADeadBodyFallsAsleepOnceItLiesStill) {
  PersonBehaviour& person = Standing();
  PersonBehaviour& fighter = Standing(8);
  fighter.object->GetComponent<ActiveHumanBehaviour>()->Berserk = true;
  for (PersonBehaviour* each : {&person, &fighter}) each->Head->Health = 0;
  RunFor(20);
  for (PersonBehaviour* each : {&person, &fighter}) {
    ASSERT_FALSE(each->IsAlive());
    int awake = 0;
    for (Ref<LimbBehaviour> limb : each->Limbs) awake += limb->object->GetComponent<Rigidbody>()->IsAwake();
    EXPECT_EQ(awake, 0) << each->object->Name();
  }
}

TEST_F(PersonTest, StandingAllocatesNothing) {
  // The hall lights up lamp by lamp over its first twenty seconds, with a click that may be a lamp's first
  // sound, at moments drawn by chance. Lit at once, it leaves the person alone to be measured.
  for (const Ref<MapLightBehaviour> light : FindComponents<MapLightBehaviour>()) light->ActivateInstantly();
  Standing();
  RunFor(5);
  EXPECT_EQ(AllocationsIn([&] { Frames(120); }), 0u);
}

}  // namespace
}  // namespace game
