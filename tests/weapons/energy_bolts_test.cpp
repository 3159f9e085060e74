/*
 * Fires bolts made straight from their prefabs at a mirror, walls, machines and people, and fires
 * guns through activation. A bolt flies along its right axis, so the tests read that axis to tell
 * whether it has turned back, and take an empty reference to mean that it is gone. Shots at people
 * are aimed from the limb's position after the body has had time to settle.
 */
#include "bodies/limb/limb_behaviour.h"
#include "bodies/person/person_behaviour.h"
#include "bodies/skin/skin_material_handler.h"
#include "core/behaviours/timers.h"
#include "engine/physics/rigidbody.h"
#include "interaction/tools/user_activation.h"
#include "weapons/blast_test.h"
#include "weapons/energy/blaster.h"
#include "weapons/energy/stunner.h"

namespace game {
namespace {

class EnergyBolts : public BlastTest {
 protected:
  /// A bolt of that kind, flying along `direction`.
  Ref<GameObject> Fire(std::string_view bolt, Vec2 position, Vec2 direction) {
    const Ref<GameObject> made = Instantiate(Load<Prefab>(bolt), position);
    made->SetRight(direction);
    return made;
  }
  Ref<LimbBehaviour> Belly(Vec2 at) {
    const auto person = SpawnItem("Human", at)->GetComponent<PersonBehaviour>();
    // Lets the body settle first, since callers place their shots relative to where the limb is on
    // return.
    RunFor(1);
    return person->Limbs[2];
  }
};

TEST_F(EnergyBolts, ABlasterBoltGlancesOffAMirrorAndBurnsFlesh) {
  const auto mirror = Hang("Mirror", {0, 6});
  // A kinematic body is not moved by forces, so the mirror keeps its place and angle when the bolt
  // strikes.
  mirror->rigidbody->SetType(BodyType::Kinematic);
  const Ref<GameObject> bolt = Fire("Bolts/Blaster", {-3, 6}, {1, 0});
  // Ends when the bolt is gone, has turned back or time runs out. The reference is tested first
  // because a bolt that is gone has no direction to read.
  RunUntil([&] { return !bolt || bolt->Right().x < 0; }, 1);
  ASSERT_TRUE(bolt);
  EXPECT_LT(bolt->Right().x, -0.9f) << "it comes back the way it came";
  EXPECT_FALSE(bolt->GetComponent<BlasterboltBehaviour>() == nullptr);

  const Ref<LimbBehaviour> belly = Belly({10, 1.22f});
  const Ref<GameObject> shot = Fire("Bolts/Blaster", belly->object->Position() + Vec2(-3, 0), {1, 0});
  RunFor(0.5f);
  EXPECT_FALSE(belly->SkinMaterialHandler->damagePoints.empty());
  RunFor(1);
  EXPECT_FALSE(shot) << "the bolt is gone once its trail has faded";
}

TEST_F(EnergyBolts, BoltsFlyThroughTheUnseenZonesOfMachines) {
  struct Zone {
    std::string_view item;
    bool flipped;
    float beyond;  // the bolts must get this far
  };
  // Facing left, a sentry watches a wedge that reaches out 14 units; a jet engine blows through a box 6
  // units long behind it; a portal pair's gates each watch their own doorway.
  for (const Zone zone :
       {Zone{"Sentry turret", true, -8}, {"Jet engine", false, 0}, {"Portal pair", false, 8}}) {
    SCOPED_TRACE(zone.item);
    const Ref<GameObject> machine = SpawnItem(zone.item, {3, 0.6f}, zone.flipped);
    RunFor(0.5f);
    for (const std::string_view kind : {"Bolts/Blaster", "Bolts/Ion"}) {
      SCOPED_TRACE(kind);
      const Ref<GameObject> bolt = Fire(kind, {-13, 0.8f}, {1, 0});
      // Starting from x = -13, a bolt has to cover 5 units for the sentry, 13 for the jet engine
      // and 21 for the portal pair before the time limit.
      RunUntil([&] { return !bolt || bolt->Position().x > zone.beyond || bolt->Right().x < 0; }, 1);
      ASSERT_TRUE(bolt);
      EXPECT_GT(bolt->Right().x, 0.9f) << "it never turned at the zone's edge";
      Destroy(bolt);
    }
    Destroy(machine);
    // The next machine is put in the same spot, so this one must be out of the scene first.
    Frames(2);
  }
}

TEST_F(EnergyBolts, AnIonBoltBouncesUntilItsLifeEnds) {
  // Between two walls, it keeps bouncing, each time with a tenth less life.
  for (const float x : {-2.f, 2.f}) {
    const auto wall = Hang("Brick", {x, 6});
    wall->rigidbody->SetType(BodyType::Kinematic);
  }
  const Ref<GameObject> bolt = Fire("Bolts/Ion", {0, 6}, {1, 0});
  const Ref<DeleteAfterTime> life = bolt->GetComponent<DeleteAfterTime>();
  const float start = life->Life;
  float flips = 0;
  float last = 1;
  RunUntil(
      [&] {
        if (!bolt) return true;
        // `last` holds the direction at the last counted turn, so the product is negative just on
        // a reversal: from 1 to -1 it is -1, one flip is counted and `last` becomes -1. Later
        // frames in the same direction give a positive product and add nothing.
        if (bolt->Right().x * last < 0) ++flips, last = bolt->Right().x;
        return false;
      },
      start + 1);
  EXPECT_FALSE(bolt);
  EXPECT_GE(flips, 3);
}

TEST_F(EnergyBolts, AStunShotDropsAsItFliesAndKnocksAHumanOut) {
  for (const float gravity : {1.f, 0.f}) {
    const Ref<GameObject> shot = Fire("Bolts/Stun", {-20, 20}, {1, 0});
    shot->GetComponent<StunnerBehaviour>()->Gravity = gravity;
    RunFor(0.5f);
    ASSERT_TRUE(shot);
    if (gravity > 0)
      EXPECT_LT(shot->Position().y, 19.9f);
    else
      EXPECT_FLOAT_EQ(shot->Position().y, 20);
    Destroy(shot);
  }
  const Ref<LimbBehaviour> belly = Belly({10, 1.22f});
  Fire("Bolts/Stun", belly->object->Position() + Vec2(-1.5f, 0.05f), {1, 0});
  EXPECT_TRUE(RunUntil([&] { return belly->Person->Consciousness == 0; }, 3)) << "knocked out";
}

TEST_F(EnergyBolts, TheRifleFiresWhileHeldAndThePistolOnce) {
  for (const auto& [item, many] : {std::pair{"Blaster rifle", true}, {"Blaster pistol", false}}) {
    const auto gun = Hang(item, {0, 10});
    Frames(2);
    ActivateByUser(*gun);
    // The comma discards the call's result and returns false, so the wait runs its full half
    // second and the trigger is held at each check.
    RunUntil([&] { return ActivateContinuouslyByUser(*gun), false; }, 0.5f);
    const Found<GameObject> roots = RootObjects();
    const long bolts = std::count_if(roots.begin(), roots.end(), [](auto root) {
      return root->template GetComponent<BlasterboltBehaviour>();
    });
    if (many)
      EXPECT_GT(bolts, 2);
    else
      EXPECT_EQ(bolts, 1);
    Destroy(gun->object);
    // The bolts are counted among all root objects, so the rifle's must have gone before the
    // pistol's are counted.
    RunFor(6);
  }
}

TEST_F(EnergyBolts, TheDisintegratorRemovesTheLimbItHits) {
  const Ref<LimbBehaviour> belly = Belly({10, 1.22f});
  const auto gun = Hang("Disintegrator", belly->object->Position() + Vec2(-3, -0.04f));
  gun->rigidbody->SetType(BodyType::Kinematic);
  Frames(2);
  Activate(gun->object);
  Frames(2);
  // Either outcome counts as removal: the object is gone, or it is still there and marked as
  // disintegrated.
  EXPECT_TRUE(!belly || belly->PhysicalBehaviour->isDisintegrated);
}

}  // namespace
}  // namespace game
