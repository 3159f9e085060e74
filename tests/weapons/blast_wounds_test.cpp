/*
 * Sets off blasts beside or inside standing bodies and counts the limbs that come out wounded,
 * crushed or torn off. The fixture turns a body into its limbs and applies one of three predicates
 * to them. A log listener gathers the logged text, in which achievements are looked up afterwards.
 */
#include "blast_test.h"
#include "bodies/limb/limb_behaviour.h"
#include "bodies/skin/skin_material_handler.h"
#include "core/messages.h"
#include "frontend/settings/preferences.h"
#include "weapons/explosions/explosion_creator.h"
#include "weapons/explosives/sticky_grenade.h"

namespace game {
namespace {

class BlastWounds : public BlastTest {
 protected:
  Found<LimbBehaviour> Stand(std::string_view species, float x) {
    return SpawnItem(species, {x, 1.1f})->GetComponentsInChildren<LimbBehaviour>();
  }

  template <class Condition>
  static long Count(const Found<LimbBehaviour>& limbs, Condition condition) {
    return std::count_if(limbs.begin(), limbs.end(), [&](auto limb) { return condition(*limb); });
  }
  static bool IsWounded(LimbBehaviour& limb) { return limb.SkinMaterialHandler->currentDamagePointCount > 0; }
  static bool IsCrushed(LimbBehaviour& limb) { return limb.PhysicalBehaviour->isDisintegrated; }
  static bool IsTornOff(LimbBehaviour& limb) { return limb.IsDismembered; }

  bool Unlocked(std::string_view achievement) const { return log.find(achievement) != std::string::npos; }

 private:
  // Declared before the listener, whose callback appends to it, so it is built first and destroyed
  // last.
  std::string log;
  LogListener listener{[this](LogLevel, std::string_view text) { log += text; }};
};

TEST_F(BlastWounds, AGrenadeWoundsThoseInTheOpenAndSparesThoseBehindAWall) {
  const auto exposed = Stand("Human", -1.5f), sheltered = Stand("Human", 3);
  const auto wall = Instantiate(Load<Prefab>("Maps/Solid"), {1.5f, 2});
  // Stands between the grenade at x = 0 and the body at x = 3, while the body at -1.5 has nothing
  // in front of it.
  wall->AddComponent<BoxCollider>()->SetSize({0.5f, 4});
  const auto grenade = Spawn("Hand grenade", {0, 0.2f});
  Frames();
  Activate(grenade->object);
  ASSERT_TRUE(RunUntil([&] { return !grenade; }, 2.1f));
  EXPECT_GE(Count(exposed, IsWounded), 3);
  EXPECT_EQ(Count(sheltered, IsWounded), 0);
}

TEST_F(BlastWounds, FragmentsTearOffOrCrushLimbsButNeverAnAndroids) {
  const struct {
    const char* species;
    bool procedural, tornOff, crushed;
  } cases[] = {{"Human", false, true, false}, {"Human", true, true, true}, {"Android", true, false, false}};
  float x = 0;
  for (const auto& [species, procedural, tornOff, crushed] : cases) {
    UserPreferenceManager::Current().ProceduralFragments = procedural;
    // The cases stand at x = 20, 40 and 60, so a blast with a range of 5 cannot touch the body of
    // another case.
    const auto limbs = Stand(species, x += 20);
    Frames(10);
    ExplosionCreator::Explode({.FragmentationRayCount = 24,
                               .Position = {x - 1, 1},
                               .Range = 5,
                               .FragmentForce = 0.1f,
                               .DismemberChance = 1});
    Frames(10);
    EXPECT_GT(Count(limbs, IsWounded), 0) << species;
    EXPECT_EQ(Count(limbs, IsTornOff) > 0, tornOff) << species;
    EXPECT_EQ(Count(limbs, IsCrushed) > 0, crushed) << species;
  }
}

TEST_F(BlastWounds, AnExplosiveInALimbCrushesIt) {
  const Ref<LimbBehaviour> limb = Stand("Human", 0)[2];
  Frames(5);
  Watch(limb->PhysicalBehaviour)->ForceImmediateExplosion();
  Frames(5);
  // Crushing marks the limb but leaves its object in place; the next line dereferences it, hence
  // the assertion.
  ASSERT_TRUE(limb);
  EXPECT_TRUE(IsCrushed(*limb));
  EXPECT_EQ(blasts, 1);
  EXPECT_EQ(CountRoots("Killzone"), 0);
  EXPECT_TRUE(Unlocked("INSIDES_HURT"));
}

TEST_F(BlastWounds, OnlyALastMomentPulseOnAStuckGrenadeIsAnAchievement) {
  float x = 0;
  for (const float seconds : {3.f, 6.f}) {
    Stand("Human", x += 20);
    const auto grenade = Hang("Sticky grenade", {x + 0.7f, 1.4f});
    Frames();
    Activate(grenade->object);
    grenade->rigidbody->SetVelocity({-3, 0});
    RunFor(seconds);
    EXPECT_TRUE(grenade->object->GetComponent<StickyGrenadeBehaviour>()->IsStuck());
    grenade->object->Send<msg::OnEMPHit>();
    RunFor(4);
    EXPECT_TRUE(grenade);
    // The log is not cleared between the rounds, so the early pulse has to come first: after 3
    // seconds nothing may be logged yet, after 6 it must be. In the other order the first entry
    // would spoil the second check.
    EXPECT_EQ(Unlocked("EMP_STICKY_GRENADE"), seconds > 5.7f);
  }
}

}  // namespace
}  // namespace game
