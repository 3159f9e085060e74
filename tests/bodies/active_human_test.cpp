/*
 * Puts people into a simulated scene, gives them modes and teams through named menu entries, lets
 * time run and checks what they decided and did. Choose gives the order, RunFor or Frames lets it
 * take effect, and the checks then read the ActiveHumanBehaviour and the positions of the limbs.
 * Where a result depends on physics, the checks allow a tolerance or wait with RunUntil up to a
 * limit. The third argument of Standing makes the person face left.
 */
#include <algorithm>

#include "bodies/active/active_human.h"
#include "bodies/active/eval_threat.h"
#include "bodies/grip/grip_behaviour.h"
#include "bodies/person_test.h"
#include "core/global.h"
#include "core/messages.h"
#include "engine/physics/joint.h"
#include "engine/physics/rigidbody.h"
#include "machines/signals/activation_propagation.h"
#include "weapons/firearms/firearm.h"

namespace game {
namespace {

class ActiveHumanTest : public PersonTest {
 protected:
  static ActiveHumanBehaviour& Actor(const PersonBehaviour& person) {
    return *person.object->GetComponent<ActiveHumanBehaviour>();
  }
  static float HeadGap(const PersonBehaviour& a, const PersonBehaviour& b) {
    return std::abs(Where(a, kHead).x - Where(b, kHead).x);
  }
  /// Has the front hand take an item that lies just under it, as "Pick Up Object" does.
  Ref<GameObject> Arm(const PersonBehaviour& person, std::string_view item) {
    const GripBehaviour& hand = *person.Limbs[kHand]->GripBehaviour;
    const Ref<GameObject> weapon = SpawnItem(item, hand.GripPoint() + kDown * 0.3f);
    Frames();
    Choose(*person.Head, "Pick Up Object");
    Frames();
    // Not ASSERT, which only a function returning void can use, so a failed pick-up is reported
    // here and the test carries on with the weapon.
    EXPECT_TRUE(hand.isHolding && hand.CurrentlyHolding->object == weapon) << item;
    return weapon;
  }
  /// Chooses a team entry as one click on several people does: all of them see the same pointer.
  void FormTeam(std::initializer_list<PersonBehaviour*> people, float pointerX) {
    for (PersonBehaviour* person : people) {
      // The team number follows the pointer's x: 7 gives team 7, and 5 and -5 give two teams.
      Global::main->MousePosition = {pointerX, 1};
      Choose(*person->Head, "Set team");
    }
  }
};

TEST_F(ActiveHumanTest, DoesNothingWithoutAModeNorWithATeamAlone) {
  PersonBehaviour& a = Standing(-1.5f);
  PersonBehaviour& b = Standing(1.5f, "Human", true);
  // Two different teams 3 apart would fight if they had a mode, so that nobody moves shows that a
  // team alone starts nothing.
  FormTeam({&a}, 3);
  FormTeam({&b}, -3);
  const Vec2 start = Where(a, kHips);
  RunFor(6);
  for (const PersonBehaviour* person : {&a, &b}) {
    EXPECT_EQ(Actor(*person).State(), ActiveHumanBehaviour::aStates::Idle);
    EXPECT_FALSE(Actor(*person).FocusObject());
    EXPECT_FALSE(Actor(*person).attacking);
    EXPECT_TRUE(IsUpright(*person));
  }
  EXPECT_LT(Distance(Where(a, kHips), start), 0.3f);
}

/// Whether two close in and fight should not depend on how fast frames come, nor on which way they faced.
class AutoAttack : public ActiveHumanTest, public testing::WithParamInterface<std::tuple<float, bool>> {};
INSTANTIATE_TEST_SUITE_P(FrameRates, AutoAttack,
                         testing::Combine(testing::Values(1.f / 20, 1.f / 120), testing::Bool()),
                         [](const auto& test) {
                           // Rounded, as 1 / (1.f / 120) need not come out as exactly 120.
                           return std::to_string(std::lround(1 / std::get<0>(test.param))) + "fps" +
                                  (std::get<1>(test.param) ? "BackToBack" : "FaceToFace");
                         });

TEST_P(AutoAttack, TwoFaceEachOtherCloseInAndFight) {
  const auto [frame, backToBack] = GetParam();
  // The left one faces left only when back to back, and the right one takes the opposite flag, so
  // the two look either towards or away from each other.
  PersonBehaviour& left = Standing(-3, "Human", backToBack);
  PersonBehaviour& right = Standing(3, "Human", !backToBack);
  for (PersonBehaviour* person : {&left, &right}) Choose(*person->Head, "Auto Attack");
  const auto runFor = [&, frame = frame](float seconds) {
    // Time is kept equal, not the number of frames: 2.5 s is 50 frames at 20 a second and 300 at
    // 120.
    FramesLasting(frame, static_cast<int>(std::lround(seconds / frame)));
  };

  runFor(2.5f);
  EXPECT_EQ(Actor(left).ClosestEnemy(), &right);
  EXPECT_EQ(Actor(right).ClosestEnemy(), &left);
  // Each has come half of the way at least, though a blow may knock either back a little.
  float leftReach = -kInfinity, rightReach = kInfinity;
  // The farthest position of four samples counts, so a person thrown back after coming close still
  // passes.
  for (int second = 0; second < 4; ++second) {
    runFor(1);
    leftReach = Max(leftReach, Where(left, kHead).x);
    rightReach = Min(rightReach, Where(right, kHead).x);
  }
  EXPECT_GT(left.object->LocalScale().x, 0) << "the left one faces right";
  EXPECT_LT(right.object->LocalScale().x, 0) << "the right one faces left";
  EXPECT_GT(leftReach, -1.5f);
  EXPECT_LT(rightReach, 1.5f);
  runFor(2);
  EXPECT_LT(HeadGap(left, right), 2.5f);
  for (const PersonBehaviour* person : {&left, &right}) {
    EXPECT_TRUE(Actor(*person).attacking);
    EXPECT_EQ(Actor(*person).State(), ActiveHumanBehaviour::aStates::Fighting);
    EXPECT_TRUE(person->IsAlive());
  }
}

TEST_F(ActiveHumanTest, TeamsFightOtherTeamsOnly) {
  PersonBehaviour& a = Standing(-3);
  PersonBehaviour& b = Standing(-1.5f);
  PersonBehaviour& c = Standing(3, "Human", true);
  FormTeam({&a, &b}, 5);
  FormTeam({&c}, -5);
  EXPECT_EQ(Actor(a).team, Actor(b).team);
  for (PersonBehaviour* person : {&a, &b, &c}) Choose(*person->Head, "Auto Attack");
  RunFor(2.5f);
  // b is 1.5 away and c is 6, so distance alone would pick b.
  EXPECT_EQ(Actor(a).ClosestEnemy(), &c) << "not its nearer team mate";
  EXPECT_EQ(Actor(b).ClosestEnemy(), &c);
  // Both others are enemies here, and b at 4.5 is nearer than a at 6.
  EXPECT_EQ(Actor(c).ClosestEnemy(), &b);

  Choose(*a.Head, "Remove from team");
  EXPECT_FALSE(Actor(a).hasTeam);
  EXPECT_EQ(Actor(a).team, 0);
}

TEST_F(ActiveHumanTest, ALonePersonWithoutATeamIsEveryonesEnemy) {
  PersonBehaviour& a = Standing(-2);
  PersonBehaviour& b = Standing(2, "Human", true);
  FormTeam({&a}, 5);
  for (PersonBehaviour* person : {&a, &b}) Choose(*person->Head, "Auto Attack");
  RunFor(2.5f);
  EXPECT_EQ(Actor(a).ClosestEnemy(), &b);
  EXPECT_EQ(Actor(b).ClosestEnemy(), &a);
}

TEST_F(ActiveHumanTest, RatesThingsByTheirCatalogPage) {
  const std::pair<const char*, int> cases[] = {
      {"Human", EvalThreat::kPerson},           {"Pistol", EvalThreat::kUnfiredGun},
      {"Hand grenade", EvalThreat::kDangerous}, {"Knife", EvalThreat::kTool},
      {"Thermometer", EvalThreat::kTool},       {"Axe", EvalThreat::kHarmless},
      {"Brick", EvalThreat::kHarmless}};
  // Kept in the order of cases, as the pistol is read back at 1 and the knife at 3.
  std::vector<Ref<EvalThreat>> ratings;
  float x = -12;
  for (const auto& [item, level] : cases) {
    // x grows before it is used, so the things stand 3 apart from -9 to 9.
    const Ref<GameObject> thing = SpawnItem(item, {x += 3, 1});
    Frames();
    ratings.push_back(thing->AddComponent<EvalThreat>());
    // Read with no frame in between: the rating is made as the component is added.
    EXPECT_EQ(ratings.back()->threatLevel, level) << item;
  }
  const Ref<GameObject> plain = CreateObject("Not in the catalog");
  EXPECT_EQ(plain->AddComponent<EvalThreat>()->threatLevel, EvalThreat::kHarmless);

  // The fire key counts as a shot from every gun.
  TapKey(Key::F);
  Frames();
  EXPECT_EQ(ratings[1]->threatLevel, EvalThreat::kDangerous);

  // A thrown knife is dangerous, and stays so after it has come to rest.
  EvalThreat& knife = *ratings[3];
  knife.object->GetComponent<Rigidbody>()->SetVelocity({0, 20});
  Frames();
  EXPECT_TRUE(knife.tooFaste);
  EXPECT_EQ(knife.threatLevel, EvalThreat::kDangerous);
  // One frame more than kFastFrames lets the mark of speed run out; the rating must not fall back
  // with it.
  Frames(EvalThreat::kFastFrames + 1);
  EXPECT_FALSE(knife.tooFaste);
  EXPECT_EQ(knife.threatLevel, EvalThreat::kDangerous);
}

TEST_F(ActiveHumanTest, TurnsRoundOnceAFrameAndKeepsItsJointLimitsInOrder) {
  PersonBehaviour& person = Standing();
  ActiveHumanBehaviour& actor = Actor(person);
  Choose(*person.Head, "Control Living");
  RunFor(0.5f);
  LimbBehaviour& arm = *person.Limbs[kArm];
  const JointLimits limits = arm.Joint->Limits();
  const Vec2 original = arm.OriginalJointLimits;
  const float threshold = arm.BreakingThreshold;
  ASSERT_LT(limits.min, limits.max);

  // Both calls come before the next frame. If both counted, the person would face right again.
  actor.Flip();
  actor.Flip();
  Frames();
  EXPECT_LT(person.object->LocalScale().x, 0);
  EXPECT_EQ(person.AngleOffset, -1);
  // Mirroring swaps the ends as well as their signs: -10 to 90 becomes -90 to 10. Signs alone
  // would give 10 to -90, with min above max.
  EXPECT_EQ(arm.Joint->Limits(), (JointLimits{-limits.max, -limits.min}));
  EXPECT_EQ(arm.OriginalJointLimits, Vec2(-original.y, -original.x));
  EXPECT_EQ(arm.BreakingThreshold, threshold * 8);

  // Locked for a while, then back the way it was, no tougher than after the first turn.
  RunFor(2.5f);
  actor.Flip();
  Frames();
  EXPECT_GT(person.object->LocalScale().x, 0);
  EXPECT_EQ(arm.Joint->Limits(), limits);
  EXPECT_EQ(arm.OriginalJointLimits, original);
  // A second factor of 8 would make it 64 times the original.
  EXPECT_EQ(arm.BreakingThreshold, threshold * 8);
  RunFor(2);
  EXPECT_TRUE(IsUpright(person));
}

TEST_F(ActiveHumanTest, AControlledPersonStrikesAtThePointerWhileFIsHeld) {
  PersonBehaviour& person = Standing();
  Choose(*person.Head, "Control Living");
  const Vec2 pointer = Where(person, kChest) + Vec2(1.2f, 0.5f);
  MoveMouse(ToScreen(pointer));
  RunFor(0.5f);
  // Measured with the pointer already in place for half a second, so the approach that follows is
  // due to the key.
  const float before = Distance(Where(person, kHand), pointer);

  SetKey(Key::F, true);
  RunFor(0.3f);
  EXPECT_TRUE(Actor(person).attacking);
  EXPECT_LT(Distance(Where(person, kHand), pointer), before - 0.3f);
  SetKey(Key::F, false);
  Frames(2);
  EXPECT_FALSE(Actor(person).attacking);
}

TEST_F(ActiveHumanTest, AnEnemyThatIsDeletedOrDiesIsLetGo) {
  PersonBehaviour& a = Standing(-2);
  PersonBehaviour& b = Standing(2, "Human", true);
  for (PersonBehaviour* person : {&a, &b}) Choose(*person->Head, "Auto Attack");
  RunFor(2.5f);
  ASSERT_EQ(Actor(a).ClosestEnemy(), &b);
  // A deleted person leaves an empty reference behind, while one killed by damage is not deleted
  // by the test; the enemy must be let go in either case, so both are tried.
  Destroy(b.object);
  RunFor(3);
  EXPECT_FALSE(Actor(a).ClosestEnemy());
  EXPECT_EQ(Actor(a).State(), ActiveHumanBehaviour::aStates::Idle);

  PersonBehaviour& c = Standing(2, "Human", true);
  RunFor(2.5f);
  ASSERT_EQ(Actor(a).ClosestEnemy(), &c);
  c.Head->Damage(1000);
  RunFor(2.5f);
  EXPECT_FALSE(Actor(a).ClosestEnemy());
}

TEST_F(ActiveHumanTest, ACopyKeepsItsModeAndTeamAndFightsOnItsOwn) {
  PersonBehaviour& a = Standing(-3);
  PersonBehaviour& b = Standing(3, "Human", true);
  FormTeam({&a}, 7);
  for (PersonBehaviour* person : {&a, &b}) Choose(*person->Head, "Auto Attack");
  RunFor(0.5f);
  PersonBehaviour& copy = Paste(a, 1.5f);
  EXPECT_TRUE(Actor(copy).Berserk);
  EXPECT_EQ(Actor(copy).team, 7);
  // The copied component must refer to the copy's own head, not to that of the person it was
  // copied from.
  EXPECT_NE(Actor(copy).head, Actor(a).head);
  RunFor(2.5f);
  EXPECT_EQ(Actor(copy).ClosestEnemy(), &b) << "not its team mate, who is nearer";
}

TEST_F(ActiveHumanTest, OneWithAGunTurnsRoundAimsAndFiresAtItsEnemy) {
  // Facing away: the gun has to turn round with it.
  PersonBehaviour& shooter = Standing(-3, "Human", true);
  PersonBehaviour& target = Standing(3, "Human", true);
  const Ref<GameObject> pistol = Arm(shooter, "Pistol");
  FirearmBehaviour& firearm = *pistol->GetComponent<FirearmBehaviour>();
  // How far off the nearest limb of the target each shot went.
  std::vector<float> misses;
  firearm.OnFire.Add(pistol, [&] {
    // 180 is the widest angle there can be, so the first limb can only lower it. A limb may be
    // gone by the time of a shot, hence the check in the loop.
    float miss = 180;
    for (Ref<LimbBehaviour> limb : target.Limbs)
      if (limb)
        miss = std::min(miss, AngleBetween(firearm.BarrelDirection(),
                                           limb->object->Position() - firearm.BarrelPosition()));
    misses.push_back(miss);
  });
  for (PersonBehaviour* person : {&shooter, &target}) Choose(*person->Head, "Auto Attack");

  RunFor(3);
  // 1 stands for the front hand, which Arm fills; 0 means none.
  EXPECT_EQ(Actor(shooter).HeldGunHand(), 1);
  // It fires again and again, unless the first shot killed.
  ASSERT_TRUE(RunUntil([&] { return misses.size() >= 2 || (!misses.empty() && !target.IsAlive()); }, 8));
  EXPECT_GT(shooter.object->LocalScale().x, 0);
  for (const float miss : misses) EXPECT_LT(miss, 20);
  RunFor(0.5f);
  EXPECT_LT(target.AverageHealth(), 1) << "hit";
  EXPECT_EQ(shooter.Limbs[kChest]->Health, shooter.Limbs[kChest]->InitialHealth) << "and not itself";
}

TEST_F(ActiveHumanTest, ForgetsAGunThatItDropsAndGivesItBackItsWeight) {
  for (const bool weightless : {false, true}) {
    PersonBehaviour& shooter = Standing(-3);
    PersonBehaviour& target = Standing(3, "Human", true);
    const Ref<GameObject> pistol = Arm(shooter, "Pistol");
    // Done before the values are recorded, so in the second round the gun must get back what it
    // had as a weightless thing and not some usual values.
    if (weightless) PhysicalBehaviour::Of(pistol)->MakeWeightless();
    Rigidbody& gun = *pistol->GetComponent<Rigidbody>();
    const float mass = gun.Mass(), drag = gun.Drag(), gravity = gun.GravityScale();
    for (PersonBehaviour* person : {&shooter, &target}) Choose(*person->Head, "Auto Attack");
    // Aiming makes the gun lighter, so from here on there is something to give back.
    ASSERT_TRUE(RunUntil([&] { return gun.Mass() < mass; }, 5)) << "aims";
    EXPECT_GT(gun.Mass(), 0);

    // Use sent to the hand makes it let go of what it holds.
    shooter.Limbs[kHand]->object->Broadcast<msg::Use>(ActivationPropagation::Plain());
    Frames(2);
    EXPECT_EQ(Actor(shooter).HeldGunHand(), 0);
    EXPECT_EQ(gun.Mass(), mass);
    EXPECT_EQ(gun.Drag(), drag);
    EXPECT_EQ(gun.GravityScale(), gravity) << "weightless: " << weightless;
    // Both people still have Auto Attack on, so this catches a later frame that would touch the
    // dropped gun again.
    RunFor(2);
    EXPECT_EQ(gun.Mass(), mass) << "and leaves it alone";
    // People left over from the first round would be enemies to those of the second.
    for (const Ref<GameObject>& each :
         {Ref<GameObject>(shooter.object), Ref<GameObject>(target.object), pistol})
      Destroy(each);
    Frames();
  }
}

TEST_F(ActiveHumanTest, AWeaponDeletedFromItsHandIsLetGo) {
  for (const char* item : {"Pistol", "Knife"}) {
    PersonBehaviour& fighter = Standing(-3);
    PersonBehaviour& enemy = Standing(3, "Human", true);
    const Ref<GameObject> weapon = Arm(fighter, item);
    for (PersonBehaviour* person : {&fighter, &enemy}) Choose(*person->Head, "Auto Attack");
    RunFor(3);
    // The pistol counts under one number and the knife under the other, so the sum covers both
    // items.
    EXPECT_TRUE(Actor(fighter).HeldGunHand() + Actor(fighter).HeldMeleeHand() > 0) << item;
    Destroy(weapon);
    // With the weapon deleted no drop is ever ordered; the actor has to notice by itself that the
    // hand is empty.
    RunFor(2);
    EXPECT_EQ(Actor(fighter).HeldGunHand() + Actor(fighter).HeldMeleeHand(), 0) << item;
    Destroy(fighter.object);
    Destroy(enemy.object);
    Frames();
  }
}

TEST_F(ActiveHumanTest, ASharpBladeReachesHalfAUnitLessThanItIsLongForEachHandTurn) {
  PersonBehaviour& fighter = Standing(-3);
  Standing(3, "Human", true);
  const Ref<GameObject> knife = Arm(fighter, "Knife");
  Choose(*fighter.Head, "Auto Attack");
  RunFor(0.1f);
  ASSERT_EQ(Actor(fighter).HeldMeleeHand(), 1);
  const Vec2 size = knife->GetComponent<Collider>()->WorldBounds().Size();
  // The 1 is half a unit for each of two hand turns, and sizes below 0.25 count as 0.25. A box 0.6
  // long gives -0.4, so the length can be negative.
  EXPECT_NEAR(Actor(fighter).MeleeLength(), Max(Max(size.x, size.y), 0.25f) - 1, 0.05f);
}

TEST_F(ActiveHumanTest, WhatIsNoBladeNeitherShortensTheFistsNorCountsAsOne) {
  PersonBehaviour& fighter = Standing(-3);
  Standing(3, "Human", true);
  const Ref<GameObject> syringe = Arm(fighter, "Empty syringe");
  Choose(*fighter.Head, "Auto Attack");
  RunFor(1);
  EXPECT_EQ(Actor(fighter).HeldMeleeHand(), 0);
  EXPECT_EQ(Actor(fighter).MeleeLength(), 0) << "a sharp thing, but no melee weapon";

  // A hand that lets its knife go for a gun at once holds no blade any more, and turns round with the gun
  // alone.
  Destroy(syringe);
  const Ref<GameObject> knife = Arm(fighter, "Knife");
  RunFor(0.1f);
  ASSERT_EQ(Actor(fighter).HeldMeleeHand(), 1);
  GripBehaviour& hand = *fighter.Limbs[kHand]->GripBehaviour;
  const Ref<GameObject> pistol = SpawnItem("Pistol", hand.GripPoint() + kDown * 0.3f);
  Frames();
  hand.DropObject();
  // Moved 5 up so that the pistol is the one within reach. No frame is run between the drop and
  // the pick-up, so the actor has to cope with a hand that changes its weapon at once.
  knife->SetPosition(hand.GripPoint() + Vec2(0, 5));
  Choose(*fighter.Head, "Pick Up Object");
  RunFor(0.1f);
  ASSERT_TRUE(hand.isHolding && hand.CurrentlyHolding->object == pistol);
  EXPECT_EQ(Actor(fighter).HeldGunHand(), 1);
  EXPECT_EQ(Actor(fighter).HeldMeleeHand(), 0);
  EXPECT_EQ(Actor(fighter).MeleeLength(), 0);
  const float upright = pistol->LocalScale().y;
  // Once it can: the turn itself is locked for a while after the last.
  ASSERT_TRUE(RunUntil(
      [&] {
        // Flip has no effect while the lock lasts, so it is tried again until the scale changes
        // sign.
        Actor(fighter).Flip();
        return fighter.object->LocalScale().x < 0;
      },
      3));
  // Turning it as a blade too would mirror it twice and bring it back to upright.
  EXPECT_EQ(pistol->LocalScale().y, -upright) << "mirrored once";
}

TEST_F(ActiveHumanTest, TheTurningHeadKeepsTheHeadsSizeAndTurnsNoFurtherThanANeckCan) {
  PersonBehaviour& person = Spawn(0, "Human", true);
  // Mirrored and enlarged, so a head shown at a plain scale of 1 would have the wrong size and
  // side.
  person.object->SetLocalScale({-1.5f, 1.5f});
  RunFor(0.5f);
  ActiveHumanBehaviour& actor = Actor(person);
  Choose(*person.Head, "Auto Attack");
  Frames();
  const Vec2 head = person.Head->object->Position();
  actor.lookAt(head + Vec2(-3, 0));
  const Ref<GameObject> pivot = person.Head->object->Find("fakeHead");
  ASSERT_TRUE(pivot && pivot->Find("fakeHeadS"));
  const Vec2 real = person.Head->object->WorldScale(), shown = pivot->Find("fakeHeadS")->WorldScale();
  EXPECT_NEAR(shown.x, real.x, 1e-3f);
  EXPECT_NEAR(shown.y, real.y, 1e-3f);

  // Facing left, so behind it lies to the right.
  for (const Vec2 behind : {Vec2(5, 0), Vec2(5, 5), Vec2(0.5f, -5), Vec2(50, -1)}) {
    actor.lookAt(head + behind);
    // Right() has length 1, so x above 0.37 keeps the pivot within about 68 degrees of level,
    // whichever of the four points it is told to look at.
    EXPECT_GT(pivot->Right().x, 0.37f) << behind.x << ", " << behind.y;
  }
}

}  // namespace
}  // namespace game
