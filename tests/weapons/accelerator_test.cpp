/*
 * Tests two energy weapons by the bolts they fire: how charge shapes a bolt, what the bolt does to
 * bodies, force fields and floors, and how it ends. Guns are made kinematic so that they stay
 * where they hang. The accelerator is fired by holding and releasing it, by a direct call, or by
 * placing its bolt prefab by hand where a test needs an exact start. The weaving caster's bolts
 * are pooled, so those tests look at active bolts and wait for them to return.
 */
#include <cmath>

#include "core/global.h"
#include "core/pools/object_pool.h"
#include "engine/physics/rigidbody.h"
#include "interaction/tools/user_activation.h"
#include "weapons/blast_test.h"
#include "weapons/energy/accelerator.h"

namespace game {
namespace {

class Accelerator : public BlastTest {
 protected:
  /// Holds the gun on for `seconds` and lets go; gives the bolt it fired.
  Ref<AcceleratorBoltBehaviour> HoldAndRelease(PhysicalBehaviour& gun, float seconds) {
    // The condition uses the gun and then yields false, so the run lasts the full `seconds` with
    // the gun held throughout.
    RunUntil([&] { return ActivateContinuouslyByUser(gun), false; }, seconds);
    // Leaves up to 0.2 seconds for the bolt to appear after the release. If none does, the result
    // is empty, which callers must check.
    RunUntil([&] { return bool(FindComponent<AcceleratorBoltBehaviour>()); }, 0.2f);
    return FindComponent<AcceleratorBoltBehaviour>();
  }
};

// Below nine tenths the expected values rise with the charge: energy 15 + 10c, speed 80 + 10c,
// size 0.6 + 0.4c. A charge of 0.89 thus gives 23.9, 88.9 and 0.956. Released at 0.9, the bolt
// jumps to energy 250, speed 25, size 1.5 and radius 6.
TEST_F(Accelerator, ABoltGrowsWithTheChargeAndIsTheFullOneWhenReleasedFromNineTenths) {
  const struct {
    float charge;
    bool release;
    float energy, speed, size, radius;
  } cases[] = {{0.89f, false, 23.9f, 88.9f, 0.956f, 2},
               {0, false, 15, 80, 0.6f, 2},
               {0.9f, true, 250, 25, 1.5f, 6},
               {0.85f, true, 23.5f, 88.5f, 0.94f, 2}};
  for (const auto& [charge, release, energy, speed, size, radius] : cases) {
    const auto gun = Hang("Accelerator gun", {0, 20});
    gun->rigidbody->SetType(BodyType::Kinematic);
    const auto accelerator = gun->object->GetComponent<AcceleratorGunBehaviour>();
    Frames();
    // Released, the charge may still grow by a frame or two of holding.
    const float slack = release ? 0.5f : 0.001f;
    if (release) {
      // Holds the gun until charging has really begun, and then overwrites the progress, so that
      // letting go releases a shot at the chosen charge.
      RunUntil([&] { return ActivateContinuouslyByUser(*gun), accelerator->CurrentChargeProgress > 0; }, 1);
      accelerator->CurrentChargeProgress = charge;
      HoldAndRelease(*gun, 0);
      EXPECT_EQ(accelerator->CurrentChargeProgress, 0);
    } else {
      accelerator->CurrentChargeProgress = charge;
      accelerator->ShootLowPower();
    }
    const auto bolt = FindComponent<AcceleratorBoltBehaviour>();
    ASSERT_TRUE(bolt) << charge;
    EXPECT_NEAR(bolt->EnergyLevel, energy, slack) << charge;
    EXPECT_NEAR(bolt->Speed, speed, slack) << charge;
    EXPECT_NEAR(bolt->object->LocalScale().x, size, slack / 10) << charge;
    EXPECT_NEAR(bolt->AoERadius, radius, 0.001f) << charge;
    // The bolt stays unarmed until it has flown twice its radius: 2 * 6 / 25 = 0.48 seconds for
    // the full bolt, 2 * 2 / 80 = 0.05 for an uncharged one.
    EXPECT_NEAR(bolt->ActivationDelay, 2 * radius / bolt->Speed, 0.001f) << charge;
    // The next case looks up whichever bolt is in the scene, so this one must be gone first.
    Destroy(bolt->object);
    Destroy(gun->object);
    Frames();
  }
}

TEST_F(Accelerator, HeldForItsFullChargeTimeItFiresTheHeavyBoltThatThrowsForks) {
  const auto gun = Hang("Accelerator gun", {0, 20});
  gun->rigidbody->SetType(BodyType::Kinematic);
  const auto crate = Hang("Crate", {14, 22});
  Frames();
  const auto bolt = HoldAndRelease(*gun, 2.4f);
  ASSERT_TRUE(bolt);
  EXPECT_EQ(bolt->EnergyLevel, 250);
  // At 25 units a second the bolt covers 17.5 units in this time, which takes it past the crate at
  // x = 14. The crate hangs 2 units above the gun's height, inside the radius of 6.
  RunFor(0.7f);
  ASSERT_TRUE(crate);
  EXPECT_GT(crate->Charge(), 150) << "charged to 250 within the bolt's reach as it passes";
  EXPECT_GT(crate->rigidbody->Velocity().y, 0) << "pushed away from the bolt below it";
}

TEST_F(Accelerator, AnArmedBoltRightOnABodyChargesAndHeatsItWithoutAnInfinitePush) {
  const auto crate = Hang("Crate", {0, 20});
  Frames();
  const Ref<GameObject> made = Instantiate(Load<Prefab>("Bolts/Accelerator"), crate->object->Position());
  const auto bolt = made->GetComponent<AcceleratorBoltBehaviour>();
  // Without speed the bolt stays at the crate's centre, and without a delay it is armed at once.
  // The distance between them starts at zero, where a push that grows with nearness could become
  // infinite.
  bolt->Speed = 0;
  bolt->EnergyLevel = 40;
  bolt->ActivationDelay = 0;
  const float before = crate->Temperature;
  RunFor(0.1f);
  EXPECT_GT(crate->Charge(), 35) << "raised to 40, and fading since";
  EXPECT_GT(crate->Temperature, before + 40);
  const Vec2 velocity = crate->rigidbody->Velocity();
  EXPECT_TRUE(std::isfinite(velocity.x) && std::isfinite(velocity.y));
}

TEST_F(Accelerator, ABoltGlancesOffAForceFieldAndBurstsOnTheFloor) {
  const Ref<GameObject> generator = SpawnItem("Force-field generator", {0, 0.5f});
  generator->GetComponent<Rigidbody>()->SetType(BodyType::Kinematic);
  Frames(2);
  Activate(generator);
  const auto Fire = [&](Vec2 at, Vec2 direction) {
    const Ref<GameObject> made = Instantiate(Load<Prefab>("Bolts/Accelerator"), at);
    made->SetRight(direction);
    const auto bolt = made->GetComponent<AcceleratorBoltBehaviour>();
    bolt->Speed = 25;
    return bolt;
  };
  const auto glancing = Fire({-6, 1}, {1, 0});
  // Ends on a bounce or on the bolt's loss; the assertion after it tells the two apart.
  // Unhindered, the bolt would fly 12.5 units in half a second and end beyond the generator.
  EXPECT_TRUE(RunUntil([&] { return !glancing || glancing->object->Right().x < 0; }, 0.5f));
  ASSERT_TRUE(glancing);
  EXPECT_LT(glancing->object->Position().x, -2.5f) << "it bounced at the dome's edge";

  // Fired far to the side of the generator, so that it meets the floor and not the field. From a
  // height of 3 it needs about 0.12 seconds.
  const auto falling = Fire({30, 3}, {0, -1});
  EXPECT_TRUE(RunUntil([&] { return !falling; }, 0.5f));
}

TEST_F(Accelerator, ABoltThatMissesIsGoneInTime) {
  const auto gun = Hang("Accelerator gun", {0, 30});
  gun->rigidbody->SetType(BodyType::Kinematic);
  // Points the gun straight up, where nothing is in the way, so the bolt has to end by itself.
  gun->object->SetRotation(90);
  Frames();
  const auto bolt = HoldAndRelease(*gun, 0.2f);
  ASSERT_TRUE(bolt);
  EXPECT_TRUE(RunUntil([&] { return !bolt; }, 25));
}

class WeavingCaster : public BlastTest {
 protected:
  // Leaves out bolts that lie inactive in their pool.
  std::vector<Ref<WeavingCasterBoltBehaviour>> Flying() {
    std::vector<Ref<WeavingCasterBoltBehaviour>> found;
    for (auto bolt : FindComponents<WeavingCasterBoltBehaviour>())
      if (bolt->object->IsActive()) found.push_back(bolt);
    return found;
  }
};

TEST_F(WeavingCaster, FiresThreeRoundsOfTwoBoltsOutOfStepAndTakesThemAllBack) {
  const auto caster = Hang("Weaving caster", {0, 30});
  caster->rigidbody->SetType(BodyType::Kinematic);
  Frames();
  Activate(caster->object);
  Frames();
  auto bolts = Flying();
  ASSERT_EQ(bolts.size(), 2u);
  EXPECT_NE(bolts[0]->Phase, bolts[1]->Phase);
  // The two phases differ but add up to a quarter turn, which keeps the pair out of step.
  EXPECT_FLOAT_EQ(bolts[0]->Phase + bolts[1]->Phase, kPi / 2);
  RunFor(0.25f);
  EXPECT_EQ(Flying().size(), 6u);
  RunFor(6);
  EXPECT_TRUE(Flying().empty()) << "spent bolts go back to their pool";
}

// The cases lie one degree either side of 30 above ambient, the excess a body needs to draw bolts.
TEST_F(WeavingCaster, ItsBoltsHomeOnAHotBodyAndNeverOnACoolOne) {
  const struct {
    float degrees;
    bool homed;
  } cases[] = {{PhysicalBehaviour::AmbientTemperature + 29, false},
               {PhysicalBehaviour::AmbientTemperature + 31, true}};
  for (const auto& [degrees, homed] : cases) {
    const auto caster = Hang("Weaving caster", {0, 30});
    caster->rigidbody->SetType(BodyType::Kinematic);
    const auto target = Hang("Barrel", {6, 25});
    target->rigidbody->SetType(BodyType::Kinematic);
    Frames();
    // Holds the temperature where it is set, since cooling by a degree or two would turn the hot
    // case into the cool one.
    target->SimulateTemperature = false;
    target->Temperature = degrees;
    Activate(caster->object);
    Frames();
    const auto bolt = Flying().front();
    // Bolts start at a height of 30 and the barrel hangs at 25. Weaving alone should not take one
    // below 27, so a lower point means that it homed.
    float lowest = 30;
    for (int frame = 0; frame < 40 && bolt->object->IsActive(); ++frame, Frames())
      lowest = Min(lowest, bolt->object->Position().y);
    EXPECT_EQ(lowest < 27, homed) << degrees << " degrees, down to " << lowest;
    Destroy(caster->object);
    Destroy(target->object);
    // Lets the flying bolts go back to their pool, so that the next case's first active bolt is
    // its own.
    RunFor(5);
  }
}

}  // namespace
}  // namespace game
