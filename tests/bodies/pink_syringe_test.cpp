/*
 * Checks how the numbers of a fingerprint become a recipe, and how that recipe fills, refills and
 * empties a pink syringe. The fingerprint is put in before the first frame, which turns it into
 * the recipe and the contents; an empty one is replaced by random numbers. Later tests send a
 * syringe through a snapshot, let it refill for one physics step, and drive it into a chest.
 */
#include <algorithm>

#include "bodies/liquids/kinds/pink_agents.h"
#include "bodies/person_test.h"
#include "bodies/syringes/pink_syringe.h"
#include "core/messages.h"
#include "engine/physics/rigidbody.h"

namespace game {
namespace {

class PinkSyringeTest : public PersonTest {
 protected:
  /// Before its first frame, with that fingerprint if one is given.
  PinkSyringe& Spawn(std::vector<float> fingerprint = {}, Vec2 at = {0, 3}) {
    // The fingerprint has to be in place before a frame passes, so callers run one before they
    // read the recipe. Without gravity the syringe stays where it was put.
    const Ref<GameObject> syringe = SpawnItem("Pink syringe", at);
    syringe->GetComponent<Rigidbody>()->SetGravityScale(0);
    PinkSyringe& pink = *syringe->GetComponent<PinkSyringe>();
    pink.Fingerprint = std::move(fingerprint);
    return pink;
  }
  PinkSyringe& Copy(const PinkSyringe& syringe) {
    const Ref<GameObject> root = syringe.object;
    const std::vector<ObjectState> states = ObjectStateConverter::Convert(std::span(&root, 1), {});
    const Ref<GameObject> copy = ObjectStateConverter::Convert(states, {1, 0}).at(0);
    copy->GetComponent<Rigidbody>()->SetGravityScale(0);
    // The copy is read only after it has had frames of its own, so a start that overwrote the
    // restored fingerprint or contents would show.
    Frames(2);
    return *copy->GetComponent<PinkSyringe>();
  }
  // Turns the portions into pairs that can be compared with ==. Order and repeated liquids are
  // kept, so equal results mean the same picks in the same sequence.
  static std::vector<std::pair<const Liquid*, float>> Entries(const PinkSyringe& syringe) {
    std::vector<std::pair<const Liquid*, float>> entries;
    for (const PinkSyringe::Portion& portion : syringe.Recipe())
      entries.emplace_back(portion.l, portion.amount);
    return entries;
  }
};

TEST_F(PinkSyringeTest, ItsFingerprintDecidesTheRecipeAndWhatANewOneHolds) {
  // A portion of 0.225, and one pick in every pass but the fourth, which reads the portion's zero.
  std::vector<float> oneAPass(PinkSyringe::kFingerprintLength, 0.1f);
  oneAPass[0] = 0;
  PinkSyringe& syringe = Spawn(oneAPass);
  Frames();
  const Liquid* inert = Liquid::GetLiquid("INERT PINK LIQUID");
  EXPECT_EQ(Entries(syringe), (std::vector<std::pair<const Liquid*, float>>(7, {inert, 0.225f})));
  // Seven portions of 0.225 list 1.575, yet the syringe holds 1.4: the recipe may add up to more
  // than fits.
  EXPECT_FLOAT_EQ(syringe.GetAmount(inert), 1.4f);

  PinkSyringe& same = Spawn(oneAPass, {2, 3});
  PinkSyringe& random = Spawn({}, {4, 3});
  Frames();
  EXPECT_EQ(Entries(same), Entries(syringe));
  EXPECT_EQ(random.Fingerprint.size(), 64u);
  EXPECT_TRUE(std::ranges::all_of(random.Fingerprint, [](float value) { return value >= -1 && value <= 1; }));
  EXPECT_FALSE(random.Recipe().empty());
  EXPECT_NEAR(random.TotalLiquidAmount(), 1.4f, 1e-4f);
}

TEST_F(PinkSyringeTest, AFingerprintThatPicksNothingLeavesItEmptyAndWhole) {
  PinkSyringe& syringe = Spawn(std::vector<float>(PinkSyringe::kFingerprintLength, -1));
  Frames();
  EXPECT_TRUE(syringe.Recipe().empty());
  EXPECT_EQ(syringe.TotalLiquidAmount(), 0);
  // A hit that would burst a filled syringe must leave an empty one in existence.
  syringe.object->Send<msg::OnFragmentHit>(1.f);
  Frames(2);
  EXPECT_TRUE(Ref<PinkSyringe>(syringe));
}

TEST_F(PinkSyringeTest, ACopyKeepsItsRecipeAndItsContents) {
  PinkSyringe& syringe = Spawn();
  Frames();
  // Made finite before draining, since an infinite source would fill up again. About 0.5 of the
  // 1.4 is left to compare.
  syringe.Finite = true;
  syringe.Drain(0.9f);
  PinkSyringe& copy = Copy(syringe);
  EXPECT_EQ(copy.Fingerprint, syringe.Fingerprint);
  EXPECT_EQ(Entries(copy), Entries(syringe));
  EXPECT_NEAR(copy.TotalLiquidAmount(), syringe.TotalLiquidAmount(), 1e-4f);

  // As an infinite source it refills what its recipe says, a share of what is missing in each step.
  copy.Finite = false;
  // The recipe's sum sets the speed of the refill, so it is added up from the copy itself.
  float listed = 0;
  for (const PinkSyringe::Portion& portion : copy.Recipe()) listed += portion.amount;
  const float before = copy.TotalLiquidAmount();
  const int steps = Time::StepCount();
  ASSERT_TRUE(RunUntil([&] { return Time::StepCount() > steps; }, 0.1f));
  // The expected amount below is that of a single step; two steps in one frame would spoil it.
  ASSERT_EQ(Time::StepCount(), steps + 1);
  // With 0.5 held and 1.5 listed, one step adds 0.01 * 0.9 * 1.5 = 0.0135. The minimum caps the
  // gain at what is missing.
  EXPECT_NEAR(copy.TotalLiquidAmount() - before, Min(0.01f * (1.4f - before) * listed, 1.4f - before), 1e-4f);
}

TEST_F(PinkSyringeTest, StuckInAPersonItsAgentsAct) {
  PersonBehaviour& person = Standing();
  LimbBehaviour& chest = *person.Limbs[kChest];
  const float regeneration = chest.RegenerationSpeed;
  // Everything with a threshold below 0.81 is picked, the regeneration serum among them.
  PinkSyringe& syringe = Spawn(std::vector<float>(PinkSyringe::kFingerprintLength, 0.81f),
                               chest.object->Position() - Vec2{1.2f, 0});
  syringe.object->GetComponent<Rigidbody>()->SetVelocity({12, 0});
  ASSERT_TRUE(RunUntil([&] { return !syringe.PushTargets().empty(); }, 1));
  // At least one more, not exactly one, because the serum can wear off and act again as it
  // re-enters.
  EXPECT_TRUE(RunUntil([&] { return chest.RegenerationSpeed >= regeneration + 1; }, 2));
  EXPECT_GT(chest.CirculationBehaviour->GetAmount(Liquid::GetLiquid("INERT PINK LIQUID")), 0);
}

}  // namespace
}  // namespace game
