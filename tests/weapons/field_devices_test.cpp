/*
 * Switches field devices on and off around test bodies and steps the simulation until those bodies
 * are held, thrown back, deleted or swallowed. Devices that get switched come from one fixture
 * helper, which makes them kinematic so that the test bodies cannot shift them. Effects that take
 * an unknown number of steps are awaited with RunUntil under a time limit, while effects of the
 * switch itself are checked right after Activate, before another frame runs.
 */
#include "core/messages.h"
#include "core/physical/body_test.h"
#include "engine/physics/joint.h"
#include "weapons/fields/black_hole.h"
#include "weapons/fields/decimator.h"
#include "weapons/fields/forcefield_generator.h"
#include "weapons/fields/immobility_field.h"
#include "weapons/lightning/tesla_coil.h"
#include "world/secrets/item_persistence.h"

namespace game {
namespace {

class FieldDevicesTest : public BodyTest {
 protected:
  template <class T>
  Ref<T> Device(std::string_view item, Vec2 at) {
    const Ref<GameObject> device = SpawnItem(item, at);
    // A kinematic body ignores gravity and forces, so a zone position taken from the device stays
    // valid for the rest of the test.
    device->GetComponent<Rigidbody>()->SetType(BodyType::Kinematic);
    return device->GetComponent<T>();
  }
};

TEST_F(FieldDevicesTest, AnImmobilityFieldHoldsWhatEntersItHarderWhenCharged) {
  const auto field = Device<ImmobilityFieldBehaviour>("Immobility field", {0, 0.3f});
  field->Strength = 0;
  const Vec2 zone = field->Trigger->object->Position();
  // Starting 4 units to the left at 8 units a second, the crate needs at most half a second to
  // reach the middle of the zone, well inside the limit of 1 second.
  const Body crate = Make("Block", zone + Vec2(-4, 0));
  crate->rigidbody->SetGravityScale(0);
  Frames(2);
  Activate(field->object);
  crate->rigidbody->SetVelocity({8, 0});
  ASSERT_TRUE(RunUntil([&] { return field->IsHolding(crate->object); }, 1));
  Frames(3);
  EXPECT_GT(crate->rigidbody->Velocity().x, 7.5f) << "a joint of no strength holds nothing";

  field->PhysicalBehaviour->SetCharge(5);
  Frames(6);
  EXPECT_LT(crate->rigidbody->Velocity().x, 1) << "charged, it brings the crate to a stop";
  // One joint after all these frames shows that the crate was not captured anew at each step.
  EXPECT_EQ(field->object->GetComponents<FrictionJoint>().size(), 1u);

  Activate(field->object);
  // The count is taken before any frame runs, so the release has to happen during the switch; the
  // joints get one frame to disappear.
  EXPECT_EQ(field->CapturedCount(), 0) << "switching releases everything";
  Frames();
  EXPECT_TRUE(field->object->GetComponents<FrictionJoint>().empty());
}

TEST_F(FieldDevicesTest, AFieldCountsItselfAmongTheCoilsCapturers) {
  const auto field = Device<ImmobilityFieldBehaviour>("Immobility field", {0, 0.3f});
  const Ref<GameObject> coil = SpawnItem("Tesla coil", field->Trigger->object->Position());
  coil->GetComponent<Rigidbody>()->SetGravityScale(0);
  Frames(2);
  Activate(field->object);
  const auto capturers = [&] { return coil->GetComponent<TeslaCoilBehaviour>()->whCapturers.size(); };
  EXPECT_TRUE(RunUntil([&] { return capturers() == 1; }, 0.5f));
  Activate(field->object);
  EXPECT_EQ(capturers(), 0u);
}

TEST_F(FieldDevicesTest, TheForceFieldThrowsBackWhatComesInAndBoltsGlanceOffIt) {
  const auto generator = Device<ForcefieldGeneratorBehaviour>("Force-field generator", {0, 0.5f});
  Frames(2);
  Activate(generator->object);
  EXPECT_TRUE(generator->shield->IsActive());

  const Body block = Float("Block", {-5, 2});
  block->rigidbody->SetVelocity({6, 0});
  EXPECT_TRUE(RunUntil([&] { return block->rigidbody->Velocity().x < 0; }, 1.5f));
  EXPECT_TRUE(std::any_of(generator->hits.begin(), generator->hits.end(), [](Vec4 hit) { return hit.z < 1; }))
      << "a ripple where it struck";

  const Ref<GameObject> bolt = Instantiate(Load<Prefab>("Bolts/Blaster"), Vec2(-6, 1));
  // The wait also ends if the bolt is destroyed, so the assertion after it must come before its
  // position is used.
  EXPECT_TRUE(RunUntil([&] { return !bolt || bolt->Right().x < 0; }, 0.5f));
  ASSERT_TRUE(bolt);
  EXPECT_LT(bolt->Position().x, -2.5f) << "it bounced at the dome's edge";

  Activate(generator->object);
  EXPECT_FALSE(generator->shield->IsActive());
}

TEST_F(FieldDevicesTest, ADecimatorDeletesWhatEntersItsZoneAndCollapsesOnce) {
  const auto decimator = Device<DecimatorBehaviour>("Decimator", {0, 0.3f});
  const Vec2 zone = decimator->DecimateTrigger->object->Position();
  // The same drop from 3 units above is repeated once the device is on, so the switch is what
  // makes the difference.
  const Body unwanted = Make("Block", zone + Vec2(0, 3));
  Frames(2);
  RunFor(1);
  EXPECT_TRUE(unwanted) << "off, it deletes nothing";
  Destroy(unwanted->object);

  Activate(decimator->object);
  const Body falling = Make("Block", zone + Vec2(0, 3));
  EXPECT_TRUE(RunUntil([&] { return !falling; }, 2));

  // Overcharged, it collapses even when switched off, and only once in a long frame of several steps.
  Activate(decimator->object);
  ASSERT_FALSE(decimator->Activated);
  decimator->PhysicalBehaviour->SetCharge(60);
  FramesLasting(0.1f, 1);
  Frames();
  EXPECT_FALSE(decimator);
  EXPECT_EQ(FindComponents<BlackHoleBehaviour>().size(), 1u);
  EXPECT_TRUE(ItemPersistence::Has("Black hole")) << "the black hole is in the catalog from now on";
}

TEST_F(FieldDevicesTest, ABlackHolePullsAllBodiesAlikeAndSwallowsOnlyWhatMayBeDeleted) {
  const Ref<GameObject> hole = Instantiate(Load<Prefab>("Items/BlackHole"), Vec2(0, 10));
  const auto behaviour = hole->GetComponent<BlackHoleBehaviour>();
  // Without a gap between the two ranges, no body could be pulled without being swallowed, and the
  // speeds below could not be compared.
  ASSERT_GT(behaviour->EffectRange, behaviour->DeletionRange);
  // Both blocks start exactly 4 units from the hole, one to the left and one above, so equal
  // speeds show that mass plays no part in the pull.
  const Body light = Float("Block", {-4, 10}), heavy = Float("Block", {0, 14});
  heavy->rigidbody->SetMass(20);
  const Body kept = Float("Block", {4, 10});
  // This block is also 4 units away; apart from the side it starts on, only this flag sets it
  // apart from the light one.
  kept->Deletable = false;
  Frames(3);
  EXPECT_NEAR(Length(light->rigidbody->Velocity()), Length(heavy->rigidbody->Velocity()), 0.01f);
  EXPECT_TRUE(RunUntil([&] { return !light && !heavy; }, 3)) << "both are swallowed";
  EXPECT_TRUE(kept);
}

}  // namespace
}  // namespace game
