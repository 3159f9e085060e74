#include "weapons/energy/raygun.h"
#include "bodies/limb/limb_behaviour.h"
#include "bodies/person/person_behaviour.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/shapes/line_renderer.h"
#include "weapons/blast_test.h"

namespace game {
namespace {

class RaygunTest : public BlastTest {
 protected:
  /// Held still at `at`, pointing along `degrees`.
  Ref<RaygunBehaviour> Gun(Vec2 at, float degrees = 0) {
    const auto body = Hang("Raygun", at);
    body->rigidbody->SetType(BodyType::Kinematic);
    body->object->SetRotation(degrees);
    return body->object->GetComponent<RaygunBehaviour>();
  }
};

TEST_F(RaygunTest, ItBendsOntoAPersonCharsAllOfItAfterASecondAndSwitchesOff) {
  // A person keeps its balance by chance, so this one is held standing as it was spawned, for the beam to
  // meet the same part of it under any seed.
  const auto person = SpawnItem("Human", {5, 1})->GetComponent<PersonBehaviour>();
  Ref<LimbBehaviour> head;
  for (const Ref<LimbBehaviour>& limb : person->Limbs) {
    limb->PhysicalBehaviour->rigidbody->SetType(BodyType::Kinematic);
    if (limb->object->Name() == "Head") head = limb;
  }
  ASSERT_TRUE(head);
  RunFor(0.5f);
  // Aimed above the shoulders, at the head: only what it meets is held, and the beam bends down onto it.
  const float barrel = head->object->Position().y;
  const auto gun = Gun({0, barrel});
  Frames(2);
  Activate(gun->object);
  RunFor(0.3f);
  ASSERT_EQ(gun->targetRoot, person->object);
  const auto& line = gun->beam->positions;
  ASSERT_EQ(line.size(), 17u);
  EXPECT_TRUE(gun->beam->enabled);
  EXPECT_LT(Distance(line.back(), gun->targetPosition), 0.001f);
  EXPECT_LT(gun->targetPosition.y, barrel - 0.5f) << "the mean of the limbs, below the barrel's line";
  EXPECT_EQ(person->Limbs[0]->PhysicalBehaviour->BurnProgress, 0);

  const long blasts = CountRoots("RaygunExplosion");
  RunFor(1);
  EXPECT_FALSE(gun->activated);
  EXPECT_FALSE(gun->beam->enabled);
  EXPECT_FALSE(gun->targetRoot);
  EXPECT_GT(CountRoots("RaygunExplosion"), blasts);
  for (const Ref<LimbBehaviour>& limb : person->Limbs)
    if (limb) {
      EXPECT_GT(limb->PhysicalBehaviour->BurnProgress, 0.99f) << "charred through";
    }
}

TEST_F(RaygunTest, TurnedAwayItLetsGoAndStartsTheExposureAgain) {
  const auto crate = Hang("Crate", {5, 5});
  const auto gun = Gun({0, 5});
  Frames(2);
  Activate(gun->object);
  RunFor(0.6f);
  ASSERT_EQ(gun->targetRoot, crate->object);
  EXPECT_GT(gun->t, 0.4f);
  gun->object->SetRotation(60);
  Frames(3);
  EXPECT_FALSE(gun->targetRoot);
  gun->object->SetRotation(0);
  Frames(3);
  EXPECT_EQ(gun->targetRoot, crate->object);
  EXPECT_LT(gun->t, 0.1f) << "a fresh lock";
  EXPECT_EQ(crate->BurnProgress, 0);
}

TEST_F(RaygunTest, AVanishedTargetIsDroppedAndTheMapIsNeverHeld) {
  const auto crate = Hang("Crate", {5, 5});
  const auto gun = Gun({0, 5});
  Frames(2);
  Activate(gun->object);
  RunFor(0.3f);
  ASSERT_EQ(gun->targetRoot, crate->object);
  crate->Disintegrate();
  RunFor(1.2f);
  EXPECT_FALSE(gun->targetRoot);
  EXPECT_TRUE(gun->activated) << "it searches on";

  // Pointed at the floor, it sees nothing to hold.
  const auto down = Gun({-5, 3}, -90);
  Frames(2);
  Activate(down->object);
  RunFor(1.5f);
  EXPECT_FALSE(down->targetRoot);
  EXPECT_TRUE(down->activated);
}

}  // namespace
}  // namespace game
