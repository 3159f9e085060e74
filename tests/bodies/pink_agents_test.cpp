/*
 * Puts the sixteen pink liquids into the limbs of humans and androids and checks what they change.
 * A liquid reaches a limb in two ways: through its circulation, where it spreads and wears off as
 * time runs, or by a direct call of its entry hook, which repeats the one-off effect without
 * adding any liquid. Two tests sweep the whole table of names, one comparing snapshots of limb
 * values and the other looking for numbers that are no longer finite. The rest follow single kinds
 * and measure against values read before the dose, so those readings must come first.
 */
#include <cmath>
#include <optional>

#include "bodies/liquids/kinds/pink_agents.h"
#include "bodies/person_test.h"
#include "bodies/skin/skin_material_handler.h"
#include "engine/physics/joint.h"
#include "engine/physics/rigidbody.h"

namespace game {
namespace {

// The strings are lookup keys for Liquid::GetLiquid, so they must match the registered names
// exactly. The position of a name also picks the limb that gets it in the android test.
constexpr const char* kPinkKinds[] = {
    "INERT PINK LIQUID",  "VESTIBULAR POISON",  "MUSCLE POISON",      "NUMBING POISON",
    "MIRRORISING AGENT",  "TRANSPARENCY AGENT", "MASS AGENT",         "EXPLOSION POISON",
    "CRUSHING POISON",    "DURABILITY SERUM",   "REGENERATION SERUM", "DISTORTION POISON",
    "CIRCULATION POISON", "COMBUSTION AGENT",   "ENHANCING SERUM",    "TISSUE DECONSTRUCTION AGENT"};

/// What the pink kinds may change in a limb.
struct LimbTraits {
  // Declared in the order of the constructor's initialiser list. C++ initialises members in
  // declaration order, so a new trait belongs at the same place in both.
  float balance, muscleRatio, numbness, health, initialHealth, regeneration, breaking, strength, vitality,
      pain;
  float mass, gravity, bleeding, lossMultiplier, acid, rot, skinIntensity;
  Vec2 scale;
  bool jerk, stumble, lungs, punctured, pump, reflects, absorbs, dismembered;

  // Copies plain values out of the limb and its components, so a snapshot stays as it was while
  // the limb goes on changing. The components are dereferenced unchecked and must still exist.
  explicit LimbTraits(const LimbBehaviour& limb)
      : balance(limb.BalanceMuscleMovement),
        muscleRatio(limb.BloodMuscleStrengthRatio),
        numbness(limb.Numbness),
        health(limb.Health),
        initialHealth(limb.InitialHealth),
        regeneration(limb.RegenerationSpeed),
        breaking(limb.BreakingThreshold),
        strength(limb.BaseStrength),
        vitality(limb.Vitality),
        pain(limb.ImpactPainMultiplier),
        mass(limb.PhysicalBehaviour->rigidbody->Mass()),
        gravity(limb.PhysicalBehaviour->rigidbody->GravityScale()),
        bleeding(limb.CirculationBehaviour->BleedingRate),
        lossMultiplier(limb.CirculationBehaviour->BloodLossRateMultiplier),
        acid(limb.SkinMaterialHandler->AcidProgress()),
        rot(limb.SkinMaterialHandler->RottenProgress()),
        skinIntensity(limb.SkinMaterialHandler->intensityMultiplier),
        scale(limb.object->LocalScale()),
        jerk(limb.DoBalanceJerk),
        stumble(limb.DoStumble),
        lungs(limb.HasLungs),
        punctured(limb.LungsPunctured),
        pump(limb.CirculationBehaviour->IsPump),
        reflects(limb.PhysicalBehaviour->ReflectsLasers),
        absorbs(limb.PhysicalBehaviour->AbsorbsLasers),
        dismembered(limb.IsDismembered) {}

  // Compares floats exactly, without tolerance: the slightest drift in one trait makes two
  // snapshots differ, and so does a NaN, even against itself. Values that drift by themselves,
  // such as temperature, have to stay out of the struct.
  bool operator==(const LimbTraits&) const = default;
};

class PinkAgents : public PersonTest {
 protected:
  // The entry effect has already happened when this returns; the regeneration check relies on
  // that, as it reads the limb with no frame in between.
  static void Inject(LimbBehaviour& limb, std::string_view kind, float amount = 0.2f) {
    limb.CirculationBehaviour->AddLiquid(Liquid::GetLiquid(kind), amount);
  }
  // Leaves the circulation alone, so there is nothing to spread or wear off, and the effect can be
  // repeated many times within one frame.
  static void Enter(LimbBehaviour& limb, std::string_view kind) {
    Liquid::GetLiquid(kind)->OnEnterLimb(limb);
  }
};

TEST_F(PinkAgents, AllSixteenArePinkAndNoneTouchesAnAndroid) {
  for (const char* kind : kPinkKinds) EXPECT_EQ(Liquid::GetLiquid(kind)->Color, PinkSyringeColor) << kind;

  PersonBehaviour& android = Standing(0, "Android");
  std::vector<LimbTraits> before;
  for (Ref<LimbBehaviour> limb : android.Limbs) before.emplace_back(*limb);
  // Kept apart from the snapshots because it is compared with a margin of 5 degrees.
  const float warmth = android.Limbs[kArm]->PhysicalBehaviour->Temperature;
  for (int i = 0; i < std::ssize(kPinkKinds); ++i) {
    // Walks through the limbs in step with the table and wraps round if there are fewer limbs than
    // kinds.
    LimbBehaviour& limb = *android.Limbs[i % android.Limbs.size()];
    Inject(limb, kPinkKinds[i]);
    for (int repeat = 0; repeat < 20; ++repeat) Enter(limb, kPinkKinds[i]);
  }
  Inject(*android.Limbs[kArm], "COMBUSTION AGENT");
  RunFor(3);
  for (int i = 0; i < std::ssize(before); ++i) EXPECT_TRUE(LimbTraits(*android.Limbs[i]) == before[i]) << i;
  EXPECT_LT(android.Limbs[kArm]->PhysicalBehaviour->Temperature, warmth + 5);
}

TEST_F(PinkAgents, EachGoesThroughAHumanWithoutHarmToTheSimulation) {
  for (const char* kind : kPinkKinds) {
    PersonBehaviour& person = Standing();
    for (const Part part : {kHead, kChest, kArm, kShin}) Inject(*person.Limbs[part], kind, 0.3f);
    RunFor(1.5f);
    for (Ref<LimbBehaviour> limb : person.Limbs) {
      // A limb can be destroyed by what was injected, and its reference then tests false.
      if (!limb) continue;
      const Vec2 position = limb->object->Position();
      EXPECT_TRUE(std::isfinite(position.x) && std::isfinite(position.y)) << kind;
      EXPECT_TRUE(std::isfinite(limb->Health) &&
                  std::isfinite(limb->CirculationBehaviour->TotalLiquidAmount()))
          << kind;
    }
    // The next person stands on the same spot, so this one has to be gone first.
    Destroy(person.object);
    Frames();
  }
}

TEST_F(PinkAgents, EachActsOnceAsItEntersAndThenWearsOff) {
  PersonBehaviour& person = Standing();
  LimbBehaviour& arm = *person.Limbs[kArm];
  const float regeneration = arm.RegenerationSpeed, health = arm.InitialHealth;
  Inject(arm, "REGENERATION SERUM", 0.5f);
  Inject(arm, "DURABILITY SERUM", 0.5f);
  EXPECT_EQ(arm.RegenerationSpeed, regeneration + 1);
  EXPECT_GE(arm.InitialHealth, health);
  EXPECT_LE(arm.InitialHealth, health + 5);
  const float toughened = arm.InitialHealth;
  // Each is read as it first wears off: the blood of the other limbs may bring it back later, and it then
  // acts again as it enters.
  struct Exit {
    const Liquid* kind;
    float (*trait)(const LimbBehaviour&);
    std::optional<float> value;
  };
  Exit exits[] = {
      {Liquid::GetLiquid("REGENERATION SERUM"),
       [](const LimbBehaviour& limb) { return limb.RegenerationSpeed; }},
      {Liquid::GetLiquid("DURABILITY SERUM"), [](const LimbBehaviour& limb) { return limb.InitialHealth; }}};
  // Records each trait in the first check that finds its liquid gone, and stops once both are
  // recorded. The flag asks whether a value is present, not whether it is nonzero.
  EXPECT_TRUE(RunUntil(
      [&] {
        bool all = true;
        for (Exit& exit : exits) {
          if (!exit.value && arm.CirculationBehaviour->GetAmount(exit.kind) == 0)
            exit.value = exit.trait(arm);
          all = all && exit.value;
        }
        return all;
      },
      20));
  // An optional without a value is unequal to any float, so a liquid that never wore off fails
  // here too.
  EXPECT_EQ(exits[0].value, regeneration + 1);
  EXPECT_EQ(exits[1].value, toughened);
}

TEST_F(PinkAgents, MassAgentLeavesAMassThatTheSolverCanBear) {
  PersonBehaviour& person = Standing();
  for (const Part part : {kArm, kHand, kShin}) {
    for (int i = 0; i < 40; ++i) Enter(*person.Limbs[part], "MASS AGENT");
    EXPECT_GE(person.Limbs[part]->PhysicalBehaviour->rigidbody->Mass(), kLeastPoisonedLimbMass);
  }
  RunFor(2);
  for (Ref<LimbBehaviour> limb : person.Limbs) {
    EXPECT_TRUE(std::isfinite(limb->object->Position().x) && std::isfinite(limb->object->Position().y));
    // No limb has been flung away from the body, as could happen if a joint tied together masses
    // that are too unequal.
    EXPECT_LT(Distance(limb->object->Position(), person.Limbs[kChest]->object->Position()), 2);
  }
}

TEST_F(PinkAgents, DistortionStretchesALimbThatStaysOnItsJoint) {
  PersonBehaviour& person = Standing();
  LimbBehaviour& arm = *person.Limbs[kArm];
  const Vec2 scale = arm.object->LocalScale();
  const Vec2 anchor = arm.Joint->Anchor();
  Vec2 stretch{1, 1};
  for (int i = 0; i < 8; ++i) {
    const Vec2 last = arm.object->LocalScale();
    Enter(arm, "DISTORTION POISON");
    const Vec2 step = arm.object->LocalScale() / last;
    for (const float axis : {step.x, step.y}) {
      // The lower bound lies just under 1 / 1.05, about 0.9524, so a stretch by 1.05 and its
      // inverse both pass.
      EXPECT_GE(axis, 0.952f);
      EXPECT_LE(axis, 1.0501f);
    }
    stretch *= step;
  }
  RunFor(1);
  // The scale after a second is still the product of the eight steps, so nothing resets or repeats
  // the stretch meanwhile.
  EXPECT_LT(Distance(arm.object->LocalScale(), scale * stretch), 1e-4f);
  // The hinge moved with the stretched arm, and still holds it to the shoulder.
  EXPECT_EQ(arm.Joint->Anchor(), anchor);
  // The local anchor is unchanged, but its world position depends on the limb's scale. The two
  // ends of the hinge must therefore have come together again.
  EXPECT_LT(Distance(arm.Joint->WorldAnchor(), arm.Joint->WorldConnectedAnchor()), 0.03f);
  EXPECT_LT(
      Distance(person.Limbs[kHand]->Joint->WorldAnchor(), person.Limbs[kHand]->Joint->WorldConnectedAnchor()),
      0.03f);
}

TEST_F(PinkAgents, CombustionAgentHeatsAHumanLimbForAsLongAsItIsThere) {
  PersonBehaviour& person = Standing();
  LimbBehaviour& arm = *person.Limbs[kArm];
  const float warmth = arm.PhysicalBehaviour->Temperature;
  Inject(arm, "COMBUSTION AGENT", 0.5f);
  RunFor(4.1f);
  EXPECT_GT(arm.PhysicalBehaviour->Temperature, warmth + 20);
  EXPECT_GT(arm.CirculationBehaviour->GetAmount(Liquid::GetLiquid("COMBUSTION AGENT")), 0);
}

}  // namespace
}  // namespace game
