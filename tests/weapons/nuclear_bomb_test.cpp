/*
 * Sets off nuclear blasts and measures heat, burning, velocity and pulses on bodies laid out so
 * that distance or cover decides what each one gets. One kind of blast comes from the bomb or an
 * oversized rocket and is counted by its live components; an older kind is instantiated straight
 * from a prefab. The explosion statistic outlives a single bomb, so it is compared with a reading
 * taken beforehand. A small component defined here tallies pulses for whichever object it is added
 * to.
 */
#include "blast_test.h"
#include "core/global.h"
#include "core/messages.h"
#include "engine/physics/collider.h"
#include "engine/physics/collision.h"
#include "engine/physics/rigidbody.h"
#include "engine/reflect/describe.h"
#include "frontend/stats/local_stats.h"
#include "machines/signals/activation_propagation.h"
#include "weapons/explosives/atom_bomb.h"
#include "weapons/explosives/fireworks.h"

namespace game {

/// Counts the pulses that its object receives.
class PulseTally : public Component {
 public:
  int pulses = 0;

  void OnEMPHit() { ++pulses; }
};

COMPONENT(PulseTally) { type.Receives<msg::OnEMPHit>(&PulseTally::OnEMPHit); }

namespace {

class NuclearBomb : public BlastTest {
 protected:
  static float Exploded() {
    return NonSteamStatManager::Stats().GetStat(NonSteamStatManager::NuclearExplosions);
  }
  // Counts blasts that still exist; one that has removed itself no longer shows.
  static long Blasts() { return static_cast<long>(FindComponents<NewAtomBombExplosionBehaviour>().size()); }
};

TEST_F(NuclearBomb, GoesOffOnceHoweverOftenItIsUsedOrStruckBeforeItIsGone) {
  const auto bomb = Hang("Nuclear bomb", {0, 30});
  Frames();
  const float before = Exploded();
  // All three triggers arrive before a frame has run, while the bomb is still there to receive
  // them, yet they may yield only one blast and one count.
  Activate(bomb->object);
  Activate(bomb->object);
  bomb->object->Send<msg::Use>({});
  EXPECT_EQ(Blasts(), 1);
  EXPECT_EQ(Exploded(), before + 1);
  Frames(2);
  EXPECT_FALSE(bomb);

  const auto disabled = Hang("Nuclear bomb", {100, 30});
  disabled->object->GetComponent<AtomBombBehaviour>()->enabled = false;
  Frames();
  Activate(disabled->object);
  // The disabled bomb gets the other trigger as well, a hard landing. Thrown down at 60 from a
  // height of 30 it needs about half a second, so the 1.5 seconds include the impact.
  disabled->rigidbody->SetGravityScale(1);
  disabled->rigidbody->SetVelocity({0, -60});
  RunFor(1.5f);
  EXPECT_TRUE(disabled);
  EXPECT_EQ(Exploded(), before + 1);
}

TEST_F(NuclearBomb, ALightLandingLeavesItAndAHardOneSetsItOff) {
  const struct {
    float speed;
    bool blows;
  } cases[] = {{0, false}, {-12, true}};
  float x = -200;
  // The bombs are 200 apart, at x = 0 and x = 200, and the harmless case runs first, so no blast
  // can disturb it.
  for (const auto& [speed, blows] : cases) {
    const auto bomb = Spawn("Nuclear bomb", {x += 200, 0.6f});
    Frames();
    bomb->rigidbody->SetVelocity({0, speed});
    RunFor(1);
    EXPECT_EQ(!bomb, blows) << speed;
  }
}

TEST_F(NuclearBomb, ScorchesEverythingInTheOpenAndPulsesTheShieldedToo) {
  const auto bomb = Hang("Nuclear bomb", {0, 30});
  const auto centre = Hang("Barrel", {0, 33});
  const auto far = Hang("Barrel", {-250, 100});
  // Bomb, crate and barrel are all at height 30, which puts the crate on the straight line from x
  // = 0 to the barrel at x = 203.
  Hang("Crate", {200, 30});  // the shield
  const auto shielded = Hang("Barrel", {203, 30});
  std::vector<Ref<PhysicalBehaviour>> melons;
  melons.reserve(12);
  for (int i = 0; i < 12; ++i) melons.push_back(Hang("Watermelon", {-20 - 1.5f * static_cast<float>(i), 30}));
  const auto tally = shielded->object->AddComponent<PulseTally>();
  Frames();
  // Set after the frame, so that both later readings start from exactly 20.
  shielded->Temperature = far->Temperature = 20;
  Activate(bomb->object);
  const auto blast = FindComponent<NewAtomBombExplosionBehaviour>();
  // Raised to 1 before the next frame, so that the pulse does not hang on luck.
  blast->EmpChance = 1;
  Frames(2);

  EXPECT_NEAR(centre->Temperature, 10000, 50);
  EXPECT_GT(far->Temperature, 490);  // it has begun to cool
  EXPECT_LT(far->Temperature, 510);
  EXPECT_NEAR(shielded->Temperature, 20, 5);
  EXPECT_EQ(tally->pulses, 1);
  EXPECT_TRUE(centre);
  const long left = std::count_if(melons.begin(), melons.end(), [](auto melon) { return bool(melon); });
  // At least half of the twelve melons must be gone; which ones is left open.
  EXPECT_LE(left, 6);
}

TEST_F(NuclearBomb, ItsRingSweepsOutToNineHundredUnitsThrowingThingsAndThenIsGone) {
  const auto bomb = Spawn("Nuclear bomb", {0, 0.6f});
  const auto barrel = Spawn("Barrel", {40, 0.8f});
  Frames();
  Activate(bomb->object);
  const auto blast = FindComponent<NewAtomBombExplosionBehaviour>();
  const auto ring = blast->ShockwaveCollider;
  RunFor(1);
  ASSERT_TRUE(barrel);
  EXPECT_GT(barrel->rigidbody->Velocity().x, 1);
  RunFor(5);
  // Read six seconds after the use, while the ring still exists; its end is awaited only
  // afterwards.
  EXPECT_NEAR(ring->Radius(), 910.2273f, 1);
  EXPECT_TRUE(RunUntil([&] { return !blast; }, 15));
}

TEST_F(NuclearBomb, TheOlderBlastBurnsEverythingAndItsRingThrowsOnlyWhatItPasses) {
  const auto near = Hang("Metal block", {20, 30}), far = Hang("Crate", {300, 30});
  Frames();
  const float nearHeat = near->Temperature;
  Instantiate(Load<Prefab>("Tests/OlderNuclearBlast"), {0, 30});
  const auto ring = FindComponent<ShockwaveBehaviour>();
  Frames(2);
  // Heat falls with the square of the distance: 10000 / 400 is a rise of 25 at 20 units.
  EXPECT_NEAR(near->Temperature - nearHeat, 10000.f / (20 * 20), 2);
  EXPECT_NEAR(near->BurnProgress, 1, 0.01f);
  EXPECT_TRUE(far->OnFire()) << "lit whatever it is made of";
  // 0.2 * 281250 / 90000 = 0.625 at 300 units. At 20 units the same formula would give about 140,
  // whereas the near block reads 1, fully burnt.
  EXPECT_NEAR(far->BurnProgress, 0.2f * 281250 / (300 * 300), 0.01f);

  RunFor(2.5f);
  EXPECT_GT(near->rigidbody->Velocity().x, 10) << "thrown outward as the ring passed it";
  EXPECT_NEAR(far->rigidbody->Velocity().x, 0, 0.01f) << "beyond the ring's last radius of about 30";
  EXPECT_FALSE(ring) << "the ring removes itself once grown";
}

TEST_F(NuclearBomb, AGiganticFireworksRocketBurstsAsANuclearBlast) {
  const struct {
    Vec2 scale;
    bool nuclear;
  } cases[] = {{{7, 8}, false}, {{8, 8}, true}};
  float x = -500;
  for (const auto& [scale, nuclear] : cases) {
    const auto rocket = Hang("Fireworks rocket", {x += 500, 40});
    rocket->object->SetLocalScale(scale);
    Frames();
    rocket->object->GetComponent<FireworksBehaviour>()->Explode();
    Frames();
    EXPECT_EQ(Blasts(), nuclear ? 1 : 0) << scale.x * scale.y;
  }
}

}  // namespace
}  // namespace game
