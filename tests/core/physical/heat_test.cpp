/*
 * Tests how temperature, fire and charge change within a body and pass to its neighbours. Heat and
 * charge travel through contacts, so several tests stack bodies and let them settle before they
 * disturb one of them. Fire has an element of chance; the tests counter it by igniting again on
 * each frame or check, or by counting over many pairs with a wide margin. Sounds and child
 * particle systems serve as evidence that an effect was shown.
 */
#include "core/physical/body_test.h"

namespace game {
namespace {

using BodyHeat = BodyTest;

TEST_F(BodyHeat, FireSpreadsThroughAStackAndWarmsSteelWithoutBurningIt) {
  LookAt({0, 1});
  const Body beam = Make("Beam", {0, 0.18f});
  std::vector<Body> planks;
  planks.reserve(4);
  for (int i = 0; i < 4; ++i) planks.push_back(Make("Plank", {0, 0.44f + i * 0.18f}));
  RunFor(1);
  beam->Ignite(true);

  // Any fire may die down by chance, so the first plank is lit again and again.
  const auto hasBurnt = [](Body plank) { return plank->BurnIntensity > 0.3f; };
  // The condition also acts: each check relights the first plank before it counts. Three burnt
  // planks out of four mean that at least two others caught fire from a neighbour.
  const auto hasSpread = [&] {
    planks[0]->Ignite(true);
    return std::count_if(planks.begin(), planks.end(), hasBurnt) >= 3;
  };
  EXPECT_TRUE(RunUntil(hasSpread, 60));
  EXPECT_GT(ParticlesOf(*std::find_if(planks.begin(), planks.end(), hasBurnt), "FireParticle"), 0);
  EXPECT_GT(beam->Temperature, 25);
  EXPECT_FALSE(beam->OnFire());
}

TEST_F(BodyHeat, OnlyAFancyFireThrowsEmbers) {
  LookAt({0, 5});
  for (const bool fancy : {true, false}) {
    UserPreferenceManager::Current().FancyEffects = fancy;
    const Body plank = Float("Plank", {0, 5});
    // Ignite runs after each frame, so a fire that goes out is lit again before the next one.
    for (int frame = 0; frame < 180; ++frame, plank->Ignite(true)) Frames();
    const Ref<GameObject> embers = plank->object->Find("FireParticle/Embers");
    EXPECT_EQ(embers->GetComponent<ParticleSystem>()->IsAlive(), fancy);
    // Removed at once, because the next round puts its plank in the same place.
    DestroyNow(plank->object);
  }
}

TEST_F(BodyHeat, FireEndsWhenBurntOutOrWet) {
  const Body spent = Float("Plank", {0, 5});
  const Body wet = Float("Plank", {10, 5});
  Frames();
  for (int frame = 0; frame < 120; ++frame) {
    Frames();
    for (Body plank : {spent, wet}) plank->Ignite(true);
  }
  ASSERT_TRUE(spent->OnFire() && wet->OnFire());
  EXPECT_GT(wet->Temperature, wet->Properties->BurningTemperatureThreshold);

  spent->BurnProgress = 0.995f;
  wet->Wetness = 0.5f;
  Frames();
  EXPECT_FALSE(spent->OnFire() || wet->OnFire());
  // A fire that has burnt out fades, so some intensity is left after one frame. Water cuts it to
  // zero and also cools the plank to its burning threshold or below, so that heat does not light
  // it again.
  EXPECT_GT(spent->BurnIntensity, 0);
  EXPECT_EQ(wet->BurnIntensity, 0);
  EXPECT_LE(wet->Temperature, wet->Properties->BurningTemperatureThreshold);
}

TEST_F(BodyHeat, AHotPlankCharsAndCatchesByItself) {
  const Body plank = Float("Plank", {0, 5});
  // The temperature is set again at each check because nothing else heats the plank. Ignite is not
  // called, so a fire can come only from the heat.
  const auto heatUntilLit = [&] {
    plank->Temperature = 400;
    return plank->OnFire();
  };
  EXPECT_TRUE(RunUntil(heatUntilLit, 400));
  EXPECT_GT(plank->BurnProgress, 0);
}

TEST_F(BodyHeat, SizzlesOnHotSteelAtMostOnceASecond) {
  LookAt({0, 1});
  Make("Beam", {0, 0.18f})->Temperature = 1000;
  const Body plank = Make("Plank", {0, 0.8f});
  // Smoke shows that the plank has landed and sizzled by itself. The direct call that follows
  // falls within the same second and must add no second sound.
  ASSERT_TRUE(RunUntil([&] { return ParticlesOf(plank, "SmokeParticle") > 0; }, 1));
  plank->Sizzle();
  EXPECT_EQ(TakeSounds("WoodSizzle").size(), 1u);
  RunFor(1.1f);
  plank->Sizzle();
  EXPECT_EQ(TakeSounds("WoodSizzle").size(), 1u);
}

TEST_F(BodyHeat, ChargeFadesAndPassesOnlyBetweenConductors) {
  LookAt({0, 1});
  const Body lower = Make("Beam", {0, 0.18f});
  const Body upper = Make("Beam", {0, 0.54f});
  const Body rubber = Make("Block", {0, 1.23f}, "Rubber");
  const Body beyond = Make("Beam", {0, 1.92f});
  // Lets the stack fall asleep, so charge has to pass between bodies that physics no longer moves.
  RunFor(4);
  ASSERT_FALSE(upper->rigidbody->IsAwake());

  lower->SetCharge(100);
  RunFor(0.2f);
  // The charge loses 5 percent per step, and 0.2 seconds hold ten steps: 100 * 0.95^10 is about
  // 60.
  EXPECT_NEAR(lower->Charge(), 100 * std::pow(0.95f, 10), 4);
  EXPECT_GT(upper->Charge(), 40);
  EXPECT_EQ(rubber->Charge() + beyond->Charge(), 0);
  EXPECT_GT(ParticlesOf(lower, "ChargedParticles") * ParticlesOf(upper, "ChargedParticles"), 0);
  EXPECT_GT(lower->Temperature, 18.1f);

  RunFor(40);
  EXPECT_EQ(lower->Charge(), 0);
}

TEST_F(BodyHeat, AboutHalfOfAllChargedContactsArc) {
  constexpr int kPairs = 120;
  std::vector<std::pair<Body, Body>> pairs;
  pairs.reserve(kPairs);
  // The blocks are one unit wide and 1.1 apart, which leaves a gap of 0.1. At 1 unit a second it
  // closes well within the 0.3 seconds below.
  for (int i = 0; i < kPairs; ++i)
    pairs.emplace_back(Float("Block", {i * 5, 5}, "Metal"), Float("Block", {i * 5 + 1.1f, 5}, "Metal"));
  for (auto [charged, other] : pairs) {
    charged->SetCharge(60);
    charged->rigidbody->SetVelocity({1, 0});
  }
  // Empties the record of started clips, as any name begins with an empty prefix.
  TakeSounds("");
  RunFor(0.3f);
  // A push at speed 1 cannot bring an equal block beyond 5, so such a speed must come from an arc.
  const auto kicked = std::count_if(pairs.begin(), pairs.end(),
                                    [](auto pair) { return pair.second->rigidbody->Velocity().x > 5; });
  EXPECT_NEAR(kicked, kPairs / 2.0, kPairs / 4.0);
  const auto arcs =
      std::ranges::count_if(RootObjects(), [](Ref<GameObject> root) { return root->Name() == "BigZap"; });
  EXPECT_EQ(TakeSounds("Zap").size(), arcs) << "each arc is heard";
  // An arc may leave its block slower than 5, so there can be more arcs than kicked blocks.
  EXPECT_GE(arcs, kicked);
}

TEST_F(BodyHeat, ChargeDoesNotHeatAPerfectInsulator) {
  const Body body = Float("Block", {0, 5});
  body->Properties = MakeAsset<PhysicalProperties>();
  body->Properties->HeatTransferSpeedMultiplier = 0;
  body->SetCharge(10);
  // Below absolute zero, so the body must be brought up to -273.15. The charge must add nothing to
  // that.
  body->Temperature = -500;
  Frames(2);
  EXPECT_NEAR(body->Temperature, -273.15f, 0.5f);
}

TEST_F(BodyHeat, APlainColliderNeitherHidesOtherContactsNorStaysTouched) {
  const Ref<GameObject> shelf = CreateObject("Shelf");
  shelf->SetPosition({0, 5});
  // The shelf has a collider but no PhysicalBehaviour. Its contact with the lower beam must not
  // keep charge from reaching the upper one.
  shelf->AddComponent<BoxCollider>()->SetSize({4, 1});
  const Body lower = Make("Beam", {0, 5.7f});
  RunFor(0.5f);
  const Body upper = Make("Beam", {0, 6.05f});
  RunFor(0.5f);
  lower->SetCharge(10);
  Frames(3);
  EXPECT_GT(upper->Charge(), 5);

  // The upper beam goes first, so the lower one can fly off without touching it.
  Destroy(upper->object);
  lower->rigidbody->SetVelocity({0, 10});
  RunFor(0.2f);
  EXPECT_FALSE(lower->IsTouchingSomething());
}

}  // namespace
}  // namespace game
