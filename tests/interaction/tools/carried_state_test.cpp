// Real items in the player's hands: what is done to them holds, also in their copies.

#include "core/messages.h"
#include "engine/physics/joint.h"
#include "engine/render/particles/particle_system.h"
#include "interaction/tools/tools_test.h"
#include "state/object_state_converter.h"

namespace game {
namespace {

class CarriedStateTest : public ToolsTest {
 protected:
  Body Put(std::string_view item, Vec2 position) {
    const Ref<GameObject> root = SpawnItem(item, position);
    Frames(2);
    return root->GetComponent<PhysicalBehaviour>();
  }
  // Turns the items into stored states and those back into new objects, moved by `shift` and
  // mirrored if `flipped`. Callers index the result in the order of `items`.
  std::vector<Ref<GameObject>> Copy(std::vector<Ref<GameObject>> items, Vec2 shift, bool flipped = false) {
    auto copies = ObjectStateConverter::Convert(ObjectStateConverter::Convert(items, {}), shift, flipped);
    Frames(2);
    return copies;
  }
  // The foam is frozen so that a thrust drives the knife in instead of pushing the block away.
  Body PutFrozenFoam() {
    const Body foam = Put("Foam block", {3, 2});
    Selection().Select(foam);
    TapAction("freezeSelection");
    return foam;
  }
  /// Picks up a new knife, steadies it and drives it into the foam within `frames`.
  Body Thrust(int frames) {
    // The world stands still while the knife appears and is gripped, so it cannot fall away from
    // the pointer first.
    Pause();
    const Body knife = Put("Knife", {1, 2});
    PressAt(knife->object->Position());
    Global::main->SetPaused(false);
    RunFor(0.5f);
    // One tap of a turning key makes the drag hold the knife's angle from here on; without it the
    // knife would swing from the grip and lose the level set next.
    TapAction("left");
    knife->rigidbody->SetRotation(0);
    Frames(2);
    // From x = 1 to 2.7 is 1.7 units, so 2 frames make steps of 0.85 and 7 frames steps of about
    // 0.24.
    SweepTo({2.7f, 2}, frames);
    RunFor(0.4f);
    LetGo();
    RunFor(0.4f);
    return knife;
  }
};

TEST_F(CarriedStateTest, AKnifeThatIsDraggedTipFirstLodgesStraightAtAnySpeed) {
  const Body foam = PutFrozenFoam();
  for (int frames = 2; frames <= 7; ++frames) {
    const Body knife = Thrust(frames);
    EXPECT_TRUE(foam->IsBeingStabbed()) << frames;
    EXPECT_NEAR(knife->object->Rotation(), 0, 8) << frames;
    // A knife left in the foam would let the next round pass without lodging.
    Destroy(knife->object);
  }
}

TEST_F(CarriedStateTest, ACopyOfALodgedKnifeSitsAtTheSameSpotAndPullsOut) {
  const Body foam = PutFrozenFoam();
  const Body knife = Thrust(5);
  const auto copies = Copy({foam->object, knife->object}, {0, 3});
  const Body foamCopy = copies[0]->GetComponent<PhysicalBehaviour>();
  // A second of physics would show a copied knife that merely overlaps the foam, as it would drop
  // or be pushed out.
  RunFor(1);
  EXPECT_TRUE(foamCopy->IsBeingStabbed());
  EXPECT_LT(Distance(copies[1]->Position(), knife->object->Position() + Vec2(0, 3)), 0.05f);

  // Grips the copy a little behind its middle; the sweep then draws it left at the height of the
  // copied foam, 2 + 3 = 5.
  PressAt(copies[1]->TransformPoint({-0.2f, 0}));
  SweepTo({0, 5}, 30);
  EXPECT_FALSE(foamCopy->IsBeingStabbed());
  EXPECT_LT(copies[1]->Position().x, 1);
  EXPECT_TRUE(foam->IsBeingStabbed());
}

TEST_F(CarriedStateTest, ABrokenJointStaysBrokenInCopiesEitherWayRound) {
  const Ref<GameObject> table = Put("Table", {2, 0.9f})->object;
  // With no torque tolerated, the load on the leg breaks this joint within the next tenth of a
  // second, while the right leg keeps its own.
  table->Find("Left leg")->GetComponent<FixedJoint>()->breakTorque = 0;
  RunFor(0.1f);
  for (const bool flipped : {false, true}) {
    const Ref<GameObject> copy = Copy({table}, {0, 3}, flipped)[0];
    EXPECT_FALSE(copy->Find("Left leg")->GetComponent<FixedJoint>());
    EXPECT_TRUE(copy->Find("Right leg")->GetComponent<FixedJoint>());
  }
}

TEST_F(CarriedStateTest, ABurstTankBurnsOnInCopiesAndASoundOneDoesNot) {
  const Ref<GameObject> plane = Put("Simple plane", {2, 1})->object;
  const auto burning = [](Ref<GameObject> item) {
    return item->Find("Wing/Fire")->GetComponent<ParticleSystem>()->IsEmitting();
  };
  // Copied before the rupture, this one shows that copying does not itself light the fire.
  EXPECT_FALSE(burning(Copy({plane}, {0, 4})[0]));
  plane->Find("Wing")->Send<msg::FuelTankRupture>();
  Frames(2);
  ASSERT_TRUE(burning(plane));
  EXPECT_TRUE(burning(Copy({plane}, {0, 4})[0]));
}

}  // namespace
}  // namespace game
