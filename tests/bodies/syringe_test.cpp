#include "bodies/syringes/syringes.h"

#include "bodies/liquids/kinds/bloods.h"
#include "bodies/liquids/kinds/drugs.h"
#include "core/messages.h"
#include "machines/signals/activation_propagation.h"
#include "person_test.h"
#include "weapons/ballistics/shot.h"

namespace game {
namespace {

class SyringeTest : public PersonTest {
 protected:
  /// Flung needle first at the limb from the left, at the limb's height.
  SyringeBehaviour& Throw(std::string_view item, const LimbBehaviour& limb) {
    const Vec2 target = limb.object->Position();
    const Ref<GameObject> syringe = SpawnItem(item, target - Vec2{1.2f, 0});
    syringe->GetComponent<Rigidbody>()->SetVelocity({12, 0});
    syringe->GetComponent<Rigidbody>()->SetGravityScale(0);
    return *syringe->GetComponent<SyringeBehaviour>();
  }
  bool IsLodged(const SyringeBehaviour& syringe) const { return !syringe.PushTargets().empty(); }

  static const Liquid* Kind(std::string_view id) { return Liquid::GetLiquid(id); }
};

TEST_F(SyringeTest, ANewSyringeIsFullAndARebuiltOneKeepsWhatItHeld) {
  const Ref<GameObject> syringe = SpawnItem("Mending syringe", {0, 3});
  Frames();
  SyringeBehaviour& mending = *syringe->GetComponent<SyringeBehaviour>();
  EXPECT_FLOAT_EQ(mending.GetAmount(Kind(MendingSerum::ID)), 1.4f);
  mending.Finite = true;
  mending.Drain(0.9f);

  const std::vector<ObjectState> states = ObjectStateConverter::Convert(std::span(&syringe, 1), {});
  const Ref<GameObject> copy = ObjectStateConverter::Convert(states, {2, 0}).at(0);
  Frames(2);
  EXPECT_NEAR(copy->GetComponent<SyringeBehaviour>()->TotalLiquidAmount(), 0.5f, 1e-4f);
}

TEST_F(SyringeTest, ALodgedSyringeInjectsAHundredthOfAUnitEachStep) {
  PersonBehaviour& person = Standing();
  CirculationBehaviour& head = *person.Limbs[kHead]->CirculationBehaviour;
  SyringeBehaviour& syringe = Throw("Knockout syringe", *person.Limbs[kHead]);
  ASSERT_TRUE(RunUntil([&] { return IsLodged(syringe); }, 1));
  EXPECT_EQ(syringe.PushTargets().at(0), Ref<BloodContainer>(&head));
  syringe.Finite = true;
  RunFor(0.2f);
  EXPECT_NEAR(syringe.TotalLiquidAmount(), 1.4f - 10 * 0.01f, 0.011f);
  EXPECT_GT(head.GetAmount(Kind(KnockoutPoisonLiquid::ID)), 0.05f);
}

TEST_F(SyringeTest, KnockoutPoisonInTheHeadPutsThePersonOut) {
  PersonBehaviour& person = Standing();
  SyringeBehaviour& syringe = Throw("Knockout syringe", *person.Limbs[kHead]);
  ASSERT_TRUE(RunUntil([&] { return IsLodged(syringe); }, 1));
  // Each second the poison may wear off in the head before it acts; the syringe brings it back.
  EXPECT_TRUE(RunUntil([&] { return person.Consciousness < 0.1f; }, 8));
  RunFor(1.5f);
  EXPECT_FALSE(IsUpright(person));
}

}  // namespace
}  // namespace game
