/*
 * Checks how a person's limbs break, heal, bleed, come apart and survive being copied, by acting
 * on a live person in a simulated world and then reading the limb's state back. The fixture stands
 * one person up before each test, and the tests reach its limbs by index. Many effects need time:
 * joints, root links and crushing settle in later frames, so a test acts, runs frames or seconds,
 * and then asserts. Several tests also paste a copy of the person, because damage has to survive
 * copying.
 */
#include "bodies/person_test.h"
#include "bodies/skin/skin_material_handler.h"
#include "core/breakage/shattered_object_generator.h"
#include "core/messages.h"
#include "engine/render/sprite_renderer.h"
#include "frontend/settings/preferences.h"
#include "weapons/ballistics/shot.h"

namespace game {
namespace {

class LimbTest : public PersonTest {
 protected:
  LimbBehaviour& Limb(Part part) const { return *person.Limbs[part]; }
  // Multiplies the damage by the limb's own mass and strength ratio, so the figures in the tests
  // are relative to the limb hit and the same number can be compared between flesh and android.
  static game::Shot ShotAt(const LimbBehaviour& limb, float damage) {
    return {
        .normal = kRight, .point = limb.object->Position(), .damage = damage * limb.GetMassStrengthRatio()};
  }

  // The order of these two members matters: `arm` is looked up through `person`, so `person` has
  // to be initialised first.
  PersonBehaviour& person = Standing();
  LimbBehaviour& arm = Limb(kArm);
};

TEST_F(LimbTest, ABrokenArmIsLimpUntilMended) {
  // Taken by value before the break, since breaking widens the live limits and mending must bring
  // back exactly these.
  const JointLimits whole = arm.Joint->Limits();
  Choose(arm, "Break bone");
  EXPECT_EQ(arm.MotorStrength(), 0);
  EXPECT_GT(arm.Joint->Limits().max, whole.max);
  EXPECT_GT(Limb(kHand).MotorStrength(), 0);

  // The copy is pasted while the bone is broken, so mending it shows that the unbroken limits
  // travelled along with the damage.
  LimbBehaviour& twin = *Paste(person).Limbs[kArm];
  for (LimbBehaviour* limb : {&arm, &twin}) {
    // A broken bone bleeds inside by chance, which may numb the arm as well; only the bone is at stake here.
    limb->CirculationBehaviour->InternalBleedingIntensity = 0;
    limb->Numbness = 0;
    Choose(*limb, "Mend bone");
    EXPECT_GT(limb->MotorStrength(), 0);
    EXPECT_EQ(limb->Joint->Limits(), whole);
  }
}

TEST_F(LimbTest, ABrokenBackParalysesAllBelowIt) {
  Limb(kChest).BreakBone();
  for (const Part part : {kBelly, kFoot, kHand}) EXPECT_EQ(Limb(part).MotorStrength(), 0) << part;
  EXPECT_GT(Limb(kHead).MotorStrength(), 0);
  // Paralysis only takes the strength away; the body needs these seconds to fall before its
  // stature drops.
  RunFor(4);
  EXPECT_LT(Stature(person), 0.5f);
  Limb(kChest).HealBone();
  EXPECT_FALSE(Limb(kFoot).IsParalysed());
}

TEST_F(LimbTest, AJointThatIsHeldBeyondItsLimitsBreaks) {
  LimbBehaviour& shin = Limb(kShin);
  // Puts the allowed range far from the angle at which a standing shin rests. Five frames must not
  // be enough to break it, so a brief overshoot is tolerated and only lasting strain counts.
  shin.OriginalJointLimits = {60, 90};
  Frames(5);
  EXPECT_FALSE(shin.Broken);
  EXPECT_TRUE(RunUntil([&] { return shin.Broken; }, 2));
}

TEST_F(LimbTest, ATornOffArmDiesWithinTwentySeconds) {
  TearOff(arm);
  EXPECT_TRUE(arm.IsDismembered && !arm.Joint);
  EXPECT_FALSE(Limb(kHand).IsConnectedToRoot());
  EXPECT_FALSE(Contains(Limb(kChest).ConnectedLimbs, &arm));
  EXPECT_GE(Limb(kChest).CirculationBehaviour->BleedingRate, 10);
  // Health drains at a steady pace of about 5 a second: from 100 to roughly 50 after ten seconds,
  // and to nothing after twenty. The extra half second covers the tolerance.
  RunFor(10);
  EXPECT_NEAR(arm.Health, 50, 5);
  RunFor(10.5f);
  EXPECT_LE(arm.Health, 0.01f);
}

TEST_F(LimbTest, ACutLinkPartsTheLimbsAtOnceAndFromTheBodyAfterTheNextFrame) {
  LimbBehaviour& hand = Limb(kHand);
  ASSERT_TRUE(arm.IsJoinedTo(hand) && hand.IsJoinedTo(arm));
  arm.NodeBehaviour->DisconnectFrom(hand.NodeBehaviour);
  EXPECT_FALSE(arm.IsJoinedTo(hand));
  EXPECT_FALSE(hand.IsJoinedTo(arm));
  EXPECT_TRUE(arm.IsJoinedTo(Limb(kChest)));
  // The link between the two limbs is gone at once, but the answer about the root is worked out
  // again in the next frame, so until then the hand still counts as connected.
  EXPECT_TRUE(hand.IsConnectedToRoot());
  Frames(1);
  EXPECT_FALSE(hand.IsConnectedToRoot());
  EXPECT_TRUE(arm.IsConnectedToRoot());
}

TEST_F(LimbTest, WhatHungOnACrushedLimbFallsOff) {
  Limb(kHips).CrushNextFrame();
  EXPECT_FALSE(Limb(kHips).PhysicalBehaviour->isDisintegrated);
  RunFor(0.2f);
  EXPECT_TRUE(Limb(kHips).PhysicalBehaviour->isDisintegrated);
  // The thigh hung directly on the hips and lost its joint. The shin keeps its own joint to the
  // thigh, so it is cut off from the body without being dismembered itself.
  EXPECT_TRUE(Limb(kThigh).IsDismembered);
  EXPECT_FALSE(Limb(kShin).IsDismembered);

  const PersonBehaviour& copy = Paste(person);
  RunFor(0.2f);
  EXPECT_FALSE(copy.Limbs[kHips]->object->IsActive());
  EXPECT_FALSE(copy.Limbs[kFoot]->IsConnectedToRoot());
}

TEST_F(LimbTest, AStabTakesHalfOfWhatIsLeftAndAllInAVitalPart) {
  const auto knife = SpawnItem("Knife", {5, 1})->GetComponent<PhysicalBehaviour>();
  // Stabs at a point given in the limb's own space and returns the health left, so calls can be
  // chained: 100 becomes 50, then 25, and stays 25 once the arm is immune.
  const auto stab = [&](LimbBehaviour& limb, Vec2 point) {
    limb.Stabbed({knife, limb.PhysicalBehaviour, kRight, limb.object->TransformPoint(point)});
    return limb.Health;
  };
  EXPECT_NEAR(stab(arm, {}), 50, 0.1f);
  EXPECT_NEAR(stab(arm, {}), 25, 0.1f);
  arm.ImmuneToDamage = true;
  EXPECT_NEAR(stab(arm, {}), 25, 0.1f);

  // One stab in twenty misses the organ.
  LimbBehaviour& chest = Limb(kChest);
  // Four tries make a run of misses very unlikely: 0.05 to the fourth power is 1 in 160,000.
  for (int tries = 0; tries < 4; ++tries) stab(chest, chest.VitalParts.at(0).Centre());
  EXPECT_EQ(chest.Health, 0);
  EXPECT_FALSE(chest.CirculationBehaviour->IsPump);

  UserPreferenceManager::Current().FragilityMultiplier = 10;
  // Halving what is left must not lift a limb that is already below zero back into positive
  // health, even with fragility turned up.
  chest.Health = -20;
  EXPECT_LE(stab(chest, {}), 0);
}

TEST_F(LimbTest, ShredsOfACrushedLimbHangOnToItsParent) {
  UserPreferenceManager::Current().ProceduralFragments = true;
  // Chances of 1 take the luck out of the shattering, so at least one shard must be tied to the
  // parent.
  arm.ShatteredObjectChance = 1;
  arm.ShatteredObjectGenerators->FleshGenerator->GenerateSoftJointsChance = 1;
  arm.ShatteredObjectGenerators->FleshGenerator->ConnectToRange = 1;
  arm.Crush();
  int hanging = 0;
  for (Ref<GameObject> shard : arm.DestroyWith)
    if (const auto joint = shard->GetComponent<FixedJoint>())
      hanging += joint->ConnectedBody()->object == Limb(kChest).object;
  EXPECT_GT(hanging, 0);
  RunFor(1);
  EXPECT_TRUE(person.IsAlive());
}

TEST_F(LimbTest, ACopyKeepsItsShadingAndItsBrokenBoneCanBeMended) {
  arm.BreakBone();
  const PersonBehaviour& copy = Paste(person);
  EXPECT_EQ(copy.Limbs[kBackArm]->PhysicalBehaviour->spriteRenderer->color,
            Limb(kBackArm).PhysicalBehaviour->spriteRenderer->color);
  // The copy starts with the widened limits of the broken joint. Healing can then work only if the
  // original limits were copied as well.
  EXPECT_EQ(copy.Limbs[kArm]->Joint->Limits().max, arm.Joint->Limits().max);
  copy.Limbs[kArm]->HealBone();
  EXPECT_EQ(copy.Limbs[kArm]->Joint->Limits().max, arm.OriginalJointLimits.y);
}

TEST_F(LimbTest, ACopyWithoutItsChestIsInPiecesToo) {
  Limb(kChest).Crush();
  RunFor(0.2f);
  const PersonBehaviour& copy = Paste(person);
  RunFor(0.2f);
  EXPECT_TRUE(copy.Limbs[kChest]->PhysicalBehaviour->isDisintegrated);
  for (const Part part : {kHead, kBelly, kArm}) EXPECT_FALSE(copy.Limbs[part]->IsConnectedToRoot()) << part;
}

TEST_F(LimbTest, AShotWoundsAndNumbsFleshButAWeakOneBouncesOffAnAndroid) {
  arm.Shot(ShotAt(arm, 30));
  EXPECT_LT(arm.Health, 100);
  EXPECT_EQ(arm.Numbness, 1);
  EXPECT_EQ(arm.SkinMaterialHandler->currentDamagePointCount, 1);

  LimbBehaviour& plated = *Standing(4, "Android").Limbs[kArm];
  // The same android arm takes both shots: 39 leaves its health untouched, while 50 gets through.
  plated.Shot(ShotAt(plated, 39));
  EXPECT_EQ(plated.Health, plated.InitialHealth);
  plated.Shot(ShotAt(plated, 50));
  EXPECT_LT(plated.Health, plated.InitialHealth);

  // The pulse reaches both arms, but only the android's is killed by it.
  for (LimbBehaviour* limb : {&arm, &plated}) limb->object->Send<msg::OnEMPHit>();
  EXPECT_GT(arm.Health, 0);
  EXPECT_EQ(plated.Health, 0);
}

TEST_F(LimbTest, AHailOfWeakBulletsTakesALimbApart) {
  // No single hit here is strong. The limb gives way under their sum, and either way of losing it
  // is accepted.
  for (int bullet = 0; bullet < 20; ++bullet) arm.Shot(ShotAt(arm, 1));
  RunFor(0.2f);
  EXPECT_TRUE(arm.PhysicalBehaviour->isDisintegrated || arm.IsDismembered);
}

TEST_F(LimbTest, HittingWaterFlaysSkinButNeverHealsIt) {
  SkinMaterialHandler& skin = *arm.SkinMaterialHandler;
  arm.WaterImpact(30);
  EXPECT_EQ(skin.AcidProgress(), 0);
  arm.WaterImpact(40);
  EXPECT_EQ(skin.AcidProgress(), 0.6f);
  // A second impact that would give 0.6 must leave the worse 0.9 alone, so an impact can raise the
  // progress but not lower it.
  skin.SetAcidProgress(0.9f);
  arm.WaterImpact(40);
  EXPECT_EQ(skin.AcidProgress(), 0.9f);
}

TEST_F(LimbTest, AStunKnocksAPersonDown) {
  // A fall that lands on the head may damage the brain by chance, and a fresh seizure wakes it.
  UserPreferenceManager::Current().BrainDamage = false;
  Limb(kChest).StunImpact();
  RunFor(4);
  EXPECT_LT(person.Consciousness, 0.1f);
  EXPECT_LT(Stature(person), 0.5f);
}

TEST_F(LimbTest, FrostLocksAJoint) {
  person.OverridePose(PoseState::Flailing);
  arm.PhysicalBehaviour->Temperature = -80;
  // The frost gets a moment to take hold before the angle is noted. The back arm stays warm and
  // serves as the control: it must swing past 45 degrees in the same flailing pose.
  RunFor(0.1f);
  const float angle = arm.Joint->JointAngle();
  RunFor(0.3f);
  EXPECT_NEAR(arm.Joint->JointAngle(), angle, 2);
  EXPECT_GT(std::abs(Limb(kBackArm).Joint->JointAngle()), 45);
}

TEST_F(LimbTest, LinksThatASaveDoesNotMentionStay) {
  const PersonBehaviour& loaded = Spawn(4);
  ConnectedNodeBehaviour& root = *loaded.Limbs[kChest]->NodeBehaviour;
  root.ShouldLoadSerialisableConnections = true;
  // Lists just two of the chest's links. The `false` entry cuts the way to the foot, while the way
  // to the hand must survive loading.
  root.SerialisableConnectedNodes = {true, false};
  Frames(2);
  EXPECT_FALSE(loaded.Limbs[kFoot]->IsConnectedToRoot());
  EXPECT_TRUE(loaded.Limbs[kHand]->IsConnectedToRoot());
}

}  // namespace
}  // namespace game
