/*
 * Works two odd tools in a simulated scene and checks their effect on nearby bodies. The gun tests
 * send a use at each step to hold a load, then read the gun's target, its joints and its beam;
 * letting go simply means that no more uses are sent. The staff test first shakes the staff to see
 * how far its lines stray, then brings it to a limb and counts stab wounds.
 */
#include "bodies/circulation/circulation_behaviour.h"
#include "bodies/limb/limb_behaviour.h"
#include "bodies/person/person_behaviour.h"
#include "engine/physics/joint.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/shapes/line_renderer.h"
#include "interaction/tools/user_activation.h"
#include "weapons/blast_test.h"
#include "weapons/oddities/physics_gun.h"
#include "weapons/oddities/smooth_line.h"
#include "weapons/oddities/worm_staff.h"

namespace game {
namespace {

class PhysicsGunTest : public BlastTest {
 protected:
  void SetUp() override {
    gun = Hang("Physics gun", {0, 6});
    // Kinematic, so the weight of a load cannot drag the gun from its place.
    gun->rigidbody->SetType(BodyType::Kinematic);
    behaviour = gun->object->GetComponent<PhysicsGunBehaviour>();
  }
  void Hold(float seconds) {
    // The predicate yields false each time, so the use is repeated for the whole of `seconds`.
    RunUntil([&] { return ActivateContinuouslyByUser(*gun), false; }, seconds);
  }
  // Counts the joints on the gun itself, so one left over from an earlier load shows up as an
  // extra.
  int Joints() const { return static_cast<int>(gun->object->GetComponents<RelativeJoint>().size()); }

  Ref<PhysicalBehaviour> gun;
  Ref<PhysicsGunBehaviour> behaviour;
};

TEST_F(PhysicsGunTest, HoldingItCarriesACrateOnACurvedBeamUntilReleased) {
  const auto crate = Spawn("Crate", {4, 6});
  Frames(2);
  Hold(0.3f);
  ASSERT_EQ(behaviour->Target, crate);
  EXPECT_EQ(Joints(), 1);
  const Ref<GameObject> beam = behaviour->LineRenderer->object;
  EXPECT_TRUE(beam->IsActive());

  // Swung upward, it lifts the crate with it; the load lags, and the beam bends.
  RunUntil(
      [&] {
        // The use goes on while the gun turns; without it the crate would be let go in mid-swing.
        ActivateContinuouslyByUser(*gun);
        gun->object->SetRotation(gun->object->Rotation() + 1);
        return false;
      },
      0.4f);
  const auto& points = beam->GetComponent<LineRenderer>()->positions;
  ASSERT_EQ(points.size(), 12u);
  EXPECT_LT(Distance(points.front(), behaviour->LineStart->Position()), 0.01f);
  EXPECT_LT(Distance(points.back(), crate->object->Position()), 0.2f);
  EXPECT_GT(crate->object->Position().y, 6.8f) << "it went up with the gun";

  // This loop sends no use, and that alone has to make the gun drop its target.
  EXPECT_TRUE(RunUntil([&] { return !behaviour->Target; }, 0.5f)) << "let go soon after the use stops";
  EXPECT_EQ(Joints(), 0);
  EXPECT_FALSE(beam->IsActive());
  const float y = crate->object->Position().y;
  RunFor(0.5f);
  EXPECT_LT(crate->object->Position().y, y - 0.3f) << "released, it falls";
}

TEST_F(PhysicsGunTest, ADeletedLoadTakesItsJointAlongAndTheNextGrabHoldsOnlyOne) {
  const auto crate = Spawn("Crate", {4, 6});
  Frames(2);
  Hold(0.2f);
  ASSERT_EQ(behaviour->Target, crate);
  Destroy(crate->object);
  // The use goes on although the load is gone, so the joint must vanish without the gun being
  // released.
  Hold(0.1f);
  EXPECT_EQ(Joints(), 0);
  const auto next = Spawn("Crate", {5, 6});
  Hold(0.3f);
  EXPECT_EQ(behaviour->Target, next);
  EXPECT_EQ(Joints(), 1);
}

TEST_F(PhysicsGunTest, ItDoesNotReachThroughAWallOrPastItsRange) {
  const auto wall = Hang("Brick", {2, 6});
  wall->rigidbody->SetType(BodyType::Static);
  // On this layer the wall stops the beam but is not taken as a target, which leaves Target empty
  // with the crate 2 units behind it.
  wall->object->SetLayer(Layer::Bounds);
  const auto crate = Spawn("Crate", {4, 6});
  Frames(2);
  Hold(0.3f);
  EXPECT_FALSE(behaviour->Target);
  EXPECT_LT(Distance(behaviour->LineTarget->Position(), {2, 6}), 0.5f) << "the beam ends on the wall";

  Destroy(wall->object);
  // With the wall gone and the crate 2 units past MaxRange, only distance can prevent the grab.
  crate->object->SetPosition({behaviour->MaxRange + 2, 6});
  Frames(3);
  Hold(0.3f);
  EXPECT_FALSE(behaviour->Target);
}

class WormStaffTest : public BlastTest {};

TEST_F(WormStaffTest, ShakenAloneItsWormsStayNearAndNearALimbTheyCutIt) {
  const auto staff = Hang("Worm staff", {0, 8});
  const auto worms = staff->object->GetComponent<WormStaffBehaviour>();
  const float reach = 1.5f * worms->Range + 0.25f;
  float farthest = 0;
  RunUntil(
      [&] {
        // A new random velocity at each check keeps the staff shaking. The lower bound below
        // proves that the worms did stretch, so the upper one is not met by lines that hang still.
        staff->rigidbody->SetVelocity({Random::Range(-30.f, 30.f), Random::Range(-30.f, 30.f)});
        for (const auto& line : worms->LineRenderers)
          for (Vec2 point : line->positions) farthest = Max(farthest, Length(point));
        return false;
      },
      1);
  EXPECT_GT(farthest, worms->Range * 0.5f);
  EXPECT_LE(farthest, reach);

  const auto person = SpawnItem("Human", {4, 0})->GetComponent<PersonBehaviour>();
  RunFor(0.5f);
  const Ref<LimbBehaviour> belly = person->Limbs[2];
  // Stopped first, or the last random velocity would carry it away from the limb.
  staff->rigidbody->SetVelocity({});
  // Taking off Center.x and a further 0.3 sets the staff to the left of the belly: with a Center.x
  // of 1 it would stand 1.3 away.
  staff->object->SetPosition(belly->object->Position() - Vec2(worms->Center.x, 0) + Vec2(-0.3f, 0));
  // At 1, the cut no longer depends on luck within the second that follows.
  worms->CutChance = 1;
  const int before = belly->CirculationBehaviour->StabWoundCount;
  RunFor(1);
  EXPECT_GT(belly->CirculationBehaviour->StabWoundCount, before);
}

}  // namespace
}  // namespace game
