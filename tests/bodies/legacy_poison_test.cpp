/*
 * Attaches poisons to the limbs of a standing person and checks what they do to a limb, how they
 * travel to its neighbours and when they end. Attach goes through PoisonSpreadBehaviour::Poison
 * with a fingerprint, a list of numbers that some poisons read to choose their effects. Tests
 * about an effect set Spreads to false right after attaching, before a frame can run, so that the
 * poison stays on its limb. CountingPoison replaces effects with a counter, for tests about
 * spreading and about the old syringe.
 */
#include "bodies/person_test.h"
#include "bodies/poisons/legacy_poisons.h"
#include "bodies/poisons/old_syringe.h"
#include "bodies/skin/skin_material_handler.h"
#include "core/messages.h"
#include "core/physical/stabbing.h"
#include "engine/reflect/describe.h"

namespace game {

/// Counts its activations, and spreads in half a second.
class CountingPoison : public PoisonSpreadBehaviour {
 public:
  int activations = 0;

  float SpreadSpeed() const override { return 2; }
  void Activate() override { ++activations; }
};

// Makes the syringe hand out the counting poison, so that a test can tell how often it activated a
// limb's poison.
class CountingOldSyringe : public OldSyringeBehaviour {
 public:
  const TypeInfo& GetPoisonType() const override { return TypeOfClass<CountingPoison>(); }
};

COMPONENT(CountingPoison) { type.Runtime(FIELDS(activations)); }
COMPONENT(CountingOldSyringe) {}

namespace {

class LegacyPoisons : public PersonTest {
 protected:
  // The result of Poison is dereferenced without a check, so the limb must be one that accepts the
  // poison.
  template <class Poison>
  static Poison& Attach(LimbBehaviour& limb, std::vector<float> fingerprint = {0.5f}) {
    return static_cast<Poison&>(
        *PoisonSpreadBehaviour::Poison(limb, TypeOfClass<Poison>(), fingerprint).template As<Poison>());
  }
  template <class Poison>
  static bool Has(const LimbBehaviour& limb) {
    return static_cast<bool>(limb.object->GetComponent<Poison>());
  }

  PersonBehaviour& person = Standing();
  LimbBehaviour& Limb(Part part) const { return *person.Limbs[part]; }
};

TEST_F(LegacyPoisons, SpreadOnceAlongTheVesselsAfterTheirDelayAndExpire) {
  Attach<ZombiePoison>(Limb(kChest));
  Frames(2);
  EXPECT_TRUE(Has<ZombiePoison>(Limb(kHead)));
  EXPECT_TRUE(Has<ZombiePoison>(Limb(kBelly)));
  RunFor(0.5f);
  EXPECT_TRUE(Limb(kFoot).IsZombie);

  Attach<SlowZombiePoison>(Limb(kHead));
  // The two waits bracket a delay of about one second: nothing on the chest at 0.9, the poison
  // there at 1.1.
  RunFor(0.9f);
  EXPECT_FALSE(Has<SlowZombiePoison>(Limb(kChest)));
  RunFor(0.2f);
  EXPECT_TRUE(Has<SlowZombiePoison>(Limb(kChest)));
  EXPECT_TRUE(RunUntil(
      [&] {
        // Asks for the base class, so that a leftover of either kind on a limb keeps the wait
        // going.
        return std::ranges::none_of(person.Limbs,
                                    [](auto limb) { return Has<PoisonSpreadBehaviour>(*limb); });
      },
      15));
}

TEST_F(LegacyPoisons, AWaveActivatesAgainWhatItPassedAndATornLimbFeedsOnlyWhatHangsOnIt) {
  CountingPoison& chest = Attach<CountingPoison>(Limb(kChest));
  // Spreading takes half a second, so the arm gets the poison at about 0.5 and passes it back at
  // about 1.0. With the activation at the start, that makes two for the chest by 1.1.
  RunFor(1.1f);
  EXPECT_TRUE(Has<CountingPoison>(Limb(kArm)));
  EXPECT_GE(chest.activations, 2) << "the arm's poison spread back to the chest";

  LimbBehaviour& thigh = Limb(kThigh);
  TearOff(thigh);
  ASSERT_TRUE(thigh.CirculationBehaviour->IsDisconnected);
  // The first wave may have reached the hips already. Clearing them means that poison found there
  // later must have crossed the tear.
  Destroy(Limb(kHips).object->GetComponent<CountingPoison>());
  Frames();
  Attach<CountingPoison>(thigh);
  RunFor(0.6f);
  EXPECT_TRUE(Has<CountingPoison>(Limb(kShin)));
  EXPECT_FALSE(Has<CountingPoison>(Limb(kHips)));
}

TEST_F(LegacyPoisons, AcidEatsAHumanLimbThroughButSparesSedgeFlesh) {
  LimbBehaviour& arm = Limb(kArm);
  LimbBehaviour& leg = Limb(kShin);
  // Set before the poison is attached, so that the acid meets sedge flesh from its first step.
  leg.SpeciesIdentity = Species::Sedge;
  Attach<AcidPoison>(leg).Spreads = false;
  Attach<AcidPoison>(arm).Spreads = false;
  RunFor(4);
  EXPECT_GT(arm.SkinMaterialHandler->AcidProgress(), 0.2f);
  EXPECT_TRUE(RunUntil([&] { return arm.Health == 0; }, 15));
  EXPECT_EQ(arm.CirculationBehaviour->TotalLiquidAmount(), 0);
  EXPECT_EQ(arm.BreakingThreshold, 0);
  // Checked last, when the leg has carried its acid for as long as the arm that was eaten through.
  EXPECT_EQ(leg.SkinMaterialHandler->AcidProgress(), 0);
}

TEST_F(LegacyPoisons, LifeRevivesTheHeadAndLetsRotFade) {
  LimbBehaviour& head = Limb(kHead);
  person.Consciousness = 0;
  head.SkinMaterialHandler->SetRottenProgress(0.8f);
  head.Health = 1;
  Attach<LifePoison>(head).Spreads = false;
  Frames();
  EXPECT_EQ(person.Consciousness, 1);
  EXPECT_EQ(head.Health, head.InitialHealth);
  EXPECT_TRUE(RunUntil([&] { return head.SkinMaterialHandler->RottenProgress() == 0; }, 2));
}

TEST_F(LegacyPoisons, APinkPoisonReadsItsFingerprintInTurnAndSkipsAMissingOne) {
  struct Case {
    std::vector<float> fingerprint;
    // Expected increase of both the balance and the muscle value: a fingerprint value of 0.8 gives
    // 0.4.
    float change;
    bool flipped;
  };
  for (const Case& test : {Case{{0.8f, 0.8f, 0.8f, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
                                 0,    0,    0,    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
                                0.4f,
                                true},
                           Case{{}, 0, false}}) {
    // Read again for each case, since the first case leaves the arm changed and the expectations
    // are relative.
    LimbBehaviour& arm = Limb(kArm);
    const float balance = arm.BalanceMuscleMovement, muscle = arm.BloodMuscleStrengthRatio;
    const bool jerk = arm.DoBalanceJerk, stumble = arm.DoStumble;
    PinkPoison& poison = Attach<PinkPoison>(arm, test.fingerprint);
    poison.Spreads = false;
    Frames();
    EXPECT_FLOAT_EQ(arm.BalanceMuscleMovement, balance + test.change);
    EXPECT_FLOAT_EQ(arm.BloodMuscleStrengthRatio, muscle + test.change);
    // With flipped true this expects the opposite of the earlier jerk, with false the same.
    // DoStumble keeps its value in both cases, as the fingerprint is zero after its first three
    // values or empty.
    EXPECT_EQ(arm.DoBalanceJerk, jerk != test.flipped);
    EXPECT_EQ(arm.DoStumble, stumble);
    // Removed before the next case, so that a new poison with the other fingerprint starts on the
    // arm.
    Destroy(&poison);
    Frames();
  }
}

// With every value at 1 each change is made: the limb is crushed early on, and the later ones still reach it.
TEST_F(LegacyPoisons, APinkPoisonThatTakesEveryBranchCrushesTheLimbAndBlowsUp) {
  const Ref<LimbBehaviour> arm = &Limb(kArm);
  PinkPoison& poison = Attach<PinkPoison>(*arm, std::vector<float>(64, 1));
  poison.Spreads = false;
  Frames();
  EXPECT_TRUE(arm->PhysicalBehaviour->isDisintegrated);
  EXPECT_TRUE(arm->Frozen) << "the steps after the crush ran too";
  // No expectation follows: the second lets the blast play out, and the test passes if nothing
  // breaks meanwhile.
  RunFor(1);
}

TEST_F(LegacyPoisons, AnOldSyringePoisonsWhereItLodgesAndItsBurstActivatesThemAgain) {
  LimbBehaviour& android = Limb(kArm);
  android.IsAndroid = true;
  const Ref<GameObject> syringe = CreateObject("Old syringe");
  syringe->AddComponent<CountingOldSyringe>();
  syringe->SetPosition(Where(person, kChest));
  Frames();
  const Stabbing stab{.victim = Limb(kChest).PhysicalBehaviour, .point = Where(person, kChest)};
  syringe->Send<msg::Lodged>(stab);
  // Lodging twice in the same limb must neither add a second poison nor activate the first again,
  // as the two counts of one below show.
  syringe->Send<msg::Lodged>(stab);
  Frames();
  const Ref<CountingPoison> poison = Limb(kChest).object->GetComponent<CountingPoison>();
  ASSERT_TRUE(poison);
  EXPECT_EQ(Limb(kChest).object->GetComponents<CountingPoison>().size(), 1u);
  EXPECT_EQ(poison->activations, 1);
  EXPECT_EQ(poison->Fingerprint.size(), 64u);
  for (const float value : poison->Fingerprint) EXPECT_TRUE(value >= -1 && value <= 1);

  // The hit bursts the syringe, which poisons limbs around it: the chest's poison activates a
  // second time, and the android arm is spared.
  syringe->Send<msg::OnFragmentHit>(1.f);
  // Two frames are far less than the half second that spreading takes, so poison on the belly must
  // come from the burst and not from the chest.
  Frames(2);
  EXPECT_FALSE(syringe);
  EXPECT_EQ(poison->activations, 2);
  EXPECT_TRUE(Has<CountingPoison>(Limb(kBelly)));
  EXPECT_FALSE(Has<CountingPoison>(android));
}

TEST_F(LegacyPoisons, ComeBackWithASavedPerson) {
  FreezePoison& poison = Attach<FreezePoison>(Limb(kArm), {0.25f, -0.5f});
  poison.Spreads = false;
  RunFor(1);
  PersonBehaviour& copy = Paste(person);
  const Ref<FreezePoison> copied = copy.Limbs[kArm]->object->GetComponent<FreezePoison>();
  ASSERT_TRUE(copied);
  // The copied poison must point to the copy's own arm, not to the limb it was saved from.
  EXPECT_EQ(copied->Limb, copy.Limbs[kArm]);
  EXPECT_EQ(copied->Fingerprint, (std::vector{0.25f, -0.5f}));
  // LifeTime counts up, so a value above one shows that the second already run was carried over,
  // not started again from zero.
  EXPECT_GT(copied->LifeTime, 1);
  EXPECT_TRUE(copy.Limbs[kArm]->Frozen);
}

}  // namespace
}  // namespace game
