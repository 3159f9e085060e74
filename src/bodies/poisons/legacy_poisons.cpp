/*
 * Applies the effects of poisons and cures to the limb that carries them. Most act once in
 * Activate, and several reach the whole person only when that limb is the head. Acid and the life
 * cure go on working over many frames in routines, which check again after each wait that the limb
 * still exists. The pink poison derives its whole mix of changes from its fingerprint. Pumps that
 * are switched back on here can be stopped again by the person's own frame if the head is dead or
 * severed.
 */
#include "bodies/poisons/legacy_poisons.h"

#include <algorithm>
#include <cmath>

#include "bodies/circulation/circulation_behaviour.h"
#include "bodies/limb/limb_behaviour.h"
#include "bodies/liquids/kinds/pink_agents.h"
#include "bodies/person/person_behaviour.h"
#include "bodies/skin/skin_material_handler.h"
#include "core/physical/physical_behaviour.h"
#include "engine/physics/rigidbody.h"
#include "engine/reflect/describe.h"
#include "weapons/explosions/explosion_creator.h"
#include "world/environment/water.h"

namespace game {
namespace {

constexpr float kAcidInterval = 0.03f;  // seconds
constexpr float kAcidRate = 0.2f;       // acid progress per second of frame time, at each interval
constexpr float kAcidWince = 150;
constexpr float kAcidAtBone = 0.5f;
constexpr float kAcidThrough = 0.99f;

constexpr float kAdrenalineRush = 20;
constexpr float kFreshBlood = 5;  // units; the circulation's limits clip it

// Reviving, in units per second.
constexpr float kBurnFading = 0.16f;
constexpr float kWoundFading = 0.5f;
constexpr float kRotFading = 0.8f;  // also acid
/// Below this the progress is cleared at once.
constexpr float kFadedProgress = 0.1f;

bool IsHead(const LimbBehaviour& limb) { return limb.RoughClassification == LimbBehaviour::BodyPart::Head; }

// The adrenaline of 1 is gone again after two seconds, at the person's loss of 0.5 a second.
void RestoreMind(PersonBehaviour& person) {
  person.OxygenLevel = 1;
  person.Consciousness = 1;
  person.ShockLevel = 0;
  person.PainLevel = 0;
  person.AdrenalineLevel = 1;
}

// The pump goes back to its initial state and is not simply switched on, since otherwise each
// treated limb would act as a heart.
void RestartFlow(LimbBehaviour& limb) {
  CirculationBehaviour& circulation = *limb.CirculationBehaviour;
  circulation.BloodFlow = 5;
  circulation.IsPump = circulation.WasInitiallyPumping;
  circulation.AddLiquid(limb.GetOriginalBloodType(), kFreshBlood);
}

}  // namespace

COMPONENT(AcidPoison) {}
COMPONENT(AdrenalinePoison) {}
COMPONENT(BoneBreakingPoison) {}
COMPONENT(CoagulationPoison) {}
COMPONENT(DeathPoison) {}
COMPONENT(FreezePoison) {}
COMPONENT(KnockoutPoison) {}
COMPONENT(UltraStrengthPoison) {}
COMPONENT(ZombiePoison) { type.Saved(FIELDS(FillBlood)); }
COMPONENT(SlowZombiePoison) {}
COMPONENT(LifePoison) {}
COMPONENT(PinkPoison) {}

// Limbs of this one species are immune.
void AcidPoison::Activate() {
  if (Limb->SpeciesIdentity != Species::Sedge) StartRoutine(Corrode());
}

// Works until the acid is almost through and then finishes the limb off: no health, no pump, no
// liquid and no resistance to breaking.
Routine AcidPoison::Corrode() {
  while (Limb && Limb->SkinMaterialHandler->AcidProgress() < kAcidThrough) {
    SkinMaterialHandler& skin = *Limb->SkinMaterialHandler;
    // The step uses the frame's time and not the interval: at 60 frames a second each pass adds
    // 0.2 / 60 = 0.0033, which makes about 297 passes from 0 to 0.99.
    skin.SetAcidProgress(skin.AcidProgress() + kAcidRate * Time::Delta());
    // The jerks grow with the damage: 15 at a progress of 0.1 and 75 at 0.5.
    Limb->Wince(skin.AcidProgress() * kAcidWince);
    if (skin.AcidProgress() > kAcidAtBone) Limb->BreakBone();
    co_await Seconds(kAcidInterval);
  }
  // The loop also ends when the limb disappears, and then nothing is left to finish off.
  if (!Limb) co_return;
  Limb->Health = 0;
  Limb->CirculationBehaviour->IsPump = false;
  Limb->CirculationBehaviour->ForceSetAllLiquid(0);
  Limb->BreakingThreshold = 0;
}

// Has no effect in any limb but the head. The rush equals the person's upper limit and takes 40
// seconds to wear off.
void AdrenalinePoison::Activate() {
  if (!IsHead(*Limb)) return;
  PersonBehaviour& person = *Limb->Person;
  person.Consciousness = 1;
  person.ShockLevel = 0;
  person.PainLevel = 0;
  person.AdrenalineLevel = kAdrenalineRush;
}

void BoneBreakingPoison::Activate() { Limb->BreakBone(); }

void CoagulationPoison::Activate() { Limb->CirculationBehaviour->HealBleeding(); }

// Stops the pump of this limb only, so a limb that does not pump is left unchanged.
void DeathPoison::Activate() { Limb->CirculationBehaviour->IsPump = false; }

void FreezePoison::Activate() { Limb->Frozen = true; }

// Numbs whichever limb it is in. In the head it also empties consciousness, which a living person
// regains at 1/120 a second, so waking fully takes two minutes.
void KnockoutPoison::Activate() {
  Limb->Numbness = 1;
  if (IsHead(*Limb)) Limb->Person->Consciousness = 0;
}

// Doses add up: a second one brings the multipliers from 0.1 down to 0.01 and adds another 150
// health. Only the base strength has a ceiling, 15.
void UltraStrengthPoison::Activate() {
  LimbBehaviour& limb = *Limb;
  limb.RegenerationSpeed += 5;
  limb.ImpactPainMultiplier *= 0.1f;
  // Reads the initial health before the next line raises it, so both end up equal: 100 becomes 250
  // in each.
  limb.Health = limb.InitialHealth + 150;
  limb.InitialHealth += 150;
  limb.Vitality *= 0.1f;
  limb.BreakingThreshold += 10;
  limb.BaseStrength = Min(limb.BaseStrength + 5, 15);
  limb.ShotDamageMultiplier *= 0.1f;
  limb.CirculationBehaviour->HealBleeding();
  limb.Wince(10);
}

// Numbness, health, bleeding and pump are reset in any case, but blood and flow are topped up only
// if FillBlood is set.
void ZombiePoison::Activate() {
  LimbBehaviour& limb = *Limb;
  CirculationBehaviour& circulation = *limb.CirculationBehaviour;
  limb.IsZombie = true;
  limb.Numbness = 0;
  limb.Health = limb.InitialHealth;
  if (FillBlood) {
    circulation.AddLiquid(limb.GetOriginalBloodType(), kFreshBlood);
    circulation.BloodFlow = 5;
  }
  circulation.HealBleeding();
  circulation.BleedingRate = 0;
  circulation.IsPump = circulation.WasInitiallyPumping;
  if (IsHead(limb)) RestoreMind(*limb.Person);
}

// Stopping the earlier routines first keeps a second dose from running two sets of fades at once,
// which would double their speed. Health, bones and blood are restored at once, while the visible
// damage fades over the next frames.
void LifePoison::Activate() {
  StopAllRoutines();
  LimbBehaviour& limb = *Limb;
  CirculationBehaviour& circulation = *limb.CirculationBehaviour;
  limb.HealBone();
  limb.Numbness = 0;
  limb.Health = limb.InitialHealth;
  circulation.HealBleeding();
  RestartFlow(limb);
  limb.BruiseCount = 0;
  circulation.StabWoundCount = 0;
  circulation.GunshotWoundCount = 0;
  if (IsHead(limb)) RestoreMind(*limb.Person);

  StartRoutine(FadeBurns());
  StartRoutine(FadeWounds());
  StartRoutine(FadeRot());
  StartRoutine(FadeAcid());
}

// A burn of 1 takes 0.9 / 0.16, or about 5.6 seconds, to reach 0.1 and is then cleared. The
// temperature is reset first, once.
Routine LifePoison::FadeBurns() {
  Limb->PhysicalBehaviour->Temperature = Limb->BodyTemperature;
  while (Limb && Limb->PhysicalBehaviour->BurnProgress > kFadedProgress) {
    Limb->PhysicalBehaviour->BurnProgress -= kBurnFading * Time::Delta();
    co_await EndOfFrame();
  }
  if (Limb) Limb->PhysicalBehaviour->BurnProgress = 0;
}

Routine LifePoison::FadeWounds() {
  // Finds the strongest damage point, with its strength in z. It reads the limb unchecked, so the
  // loop has to test the limb before calling it.
  const auto deepest = [this] {
    float intensity = 0;
    for (const Vec4& point : Limb->SkinMaterialHandler->damagePoints) intensity = Max(intensity, point.z);
    return intensity;
  };
  while (Limb && deepest() > 0) {
    SkinMaterialHandler& skin = *Limb->SkinMaterialHandler;
    // Stopping each point at exactly 0 lets the loop end. At 0.5 a second, a strength of 1 is gone
    // in two seconds.
    for (Vec4& point : skin.damagePoints) point.z = Max(point.z - kWoundFading * Time::Delta(), 0);
    skin.Sync();
    co_await EndOfFrame();
  }
}

// From 1 to 0.1 this takes a little over a second, and the remainder is dropped in one go.
Routine LifePoison::FadeRot() {
  while (Limb && Limb->SkinMaterialHandler->RottenProgress() > kFadedProgress) {
    SkinMaterialHandler& skin = *Limb->SkinMaterialHandler;
    skin.SetRottenProgress(skin.RottenProgress() - kRotFading * Time::Delta());
    co_await EndOfFrame();
  }
  if (Limb) Limb->SkinMaterialHandler->SetRottenProgress(0);
}

Routine LifePoison::FadeAcid() {
  while (Limb && Limb->SkinMaterialHandler->AcidProgress() > kFadedProgress) {
    SkinMaterialHandler& skin = *Limb->SkinMaterialHandler;
    // Fades at 0.8 a second, four times the most that one acid poison adds in that time, so
    // progress falls even while acid is at work.
    skin.SetAcidProgress(skin.AcidProgress() - kRotFading * Time::Delta());
    co_await EndOfFrame();
  }
  if (Limb) Limb->SkinMaterialHandler->SetAcidProgress(0);
}

// The order of the calls to next decides which value reaches which effect. Adding, removing or
// moving one changes what existing fingerprints do from there on.
void PinkPoison::ApplyFingerprintEffects() {
  // A saved poison may come without its fingerprint; it then has nothing to go by.
  if (Fingerprint.empty()) return;
  LimbBehaviour& limb = *Limb;
  CirculationBehaviour& circulation = *limb.CirculationBehaviour;
  SkinMaterialHandler& skin = *limb.SkinMaterialHandler;
  PhysicalBehaviour& body = *limb.PhysicalBehaviour;
  Rigidbody& rigidbody = *body.rigidbody;
  const auto next = [this] { return GetFingerprintValue(); };

  limb.BalanceMuscleMovement += next() * 0.5f;
  limb.BloodMuscleStrengthRatio += next() * 0.5f;
  if (next() > 0.7f) limb.DoBalanceJerk = !limb.DoBalanceJerk;
  if (next() > 0.7f) limb.DoStumble = !limb.DoStumble;
  limb.Numbness += next();
  limb.ShotDamageMultiplier += next() * 5;
  if (next() > 0.95f) limb.BreakBone();
  if (next() > 0.95f) limb.Crush();
  skin.SetAcidProgress(skin.AcidProgress() + next() * 0.05f);
  skin.intensityMultiplier += next() * 0.5f;
  skin.SetRottenProgress(skin.RottenProgress() + next() * 0.05f);
  if (next() > 0.9f) circulation.Cut(limb.object->Position(), Random::InsideUnitCircle());
  // The absolute value keeps the rate from turning negative. Values closer to 0 than 1 slow the
  // bleeding.
  circulation.BleedingRate *= std::abs(next());
  circulation.BloodLossRateMultiplier += next() * 0.2f;
  if (next() > 0.9f) circulation.IsPump = !circulation.IsPump;
  if (next() > 0.7f) circulation.WasInitiallyPumping = !circulation.WasInitiallyPumping;
  if (next() > 0) body.AbsorbsLasers = !body.AbsorbsLasers;
  if (next() > 0.7f) body.ReflectsLasers = !body.ReflectsLasers;
  // The change is relative: a mass of 2 and a value of 0.5 give 2.5. The lower bound holds however
  // often the poison is applied.
  rigidbody.SetMass(Max(rigidbody.Mass() + next() * rigidbody.Mass() * 0.5f, kLeastPoisonedLimbMass));
  // The second value is drawn only if the first passes. Cubing keeps its sign and spreads the
  // results widely: 0.4 gives 10 cubed, a charge of 1000, and 0.04 gives 1.
  if (next() > 0.99f) body.SetCharge(body.Charge() + std::pow(25 * next(), 3.f));
  if (next() > 0.95f) body.Ignite(true);
  if (next() > 0.9f) {
    // These two draws happen only in this branch, so the later effects use different values
    // depending on whether it was taken.
    const float width = next() * 0.2f;
    const float height = next() * 0.2f;
    limb.object->SetLocalScale(limb.object->LocalScale() + Vec2{width, height});
  }
  rigidbody.SetGravityScale(rigidbody.GravityScale() + (next() > 0.9f ? next() : 0));
  // Multiplies where its neighbours add: 0.125 leaves the vitality as it was and 0.25 doubles it.
  limb.Vitality *= next() * 8;
  limb.RegenerationSpeed += next() * 8;
  limb.ImpactPainMultiplier += next();
  limb.InitialHealth += next();
  // Comes after the change of the initial health, so the limb ends up at its new full health
  // whatever its wounds were.
  limb.Health = limb.InitialHealth;
  limb.BreakingThreshold += next();
  limb.BaseStrength += next() * 8;
  if (next() > 0.99f) {
    const float range = std::abs(next()) * 8;
    const float force = next() * 25;
    const bool particlesAndSound = next() < 0.5f;
    const bool large = next() > 0.9f;
    const Vec2 position = limb.object->Position();
    ExplosionCreator::CreateExplosionWithWater(
        WaterBehaviour::IsPointUnderWater(position),
        {32, position, range, force, particlesAndSound, ExplosionCreator::LargeOrMedium(large), 0});
  }
  // Assigns the result instead of only setting it, so the poison can also thaw a limb that was
  // frozen before.
  limb.Frozen = next() > 0.95f;
  limb.Wince(next());
}

}  // namespace game
