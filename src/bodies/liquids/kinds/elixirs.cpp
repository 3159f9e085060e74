/*
 * Strips flesh from limbs or makes them nearly unbreakable, depending on the kind. The immortality
 * serum mends the limb, then raises its limits, then clears the person's mind if the limb has a
 * brain. Its update runs the entry hook again, so the limits are assigned rather than added to,
 * and repeating them changes nothing.
 */
#include "bodies/liquids/kinds/elixirs.h"

#include "bodies/circulation/circulation_behaviour.h"
#include "bodies/limb/limb_behaviour.h"
#include "bodies/person/person_behaviour.h"
#include "bodies/skin/skin_material_handler.h"
#include "core/utils/random.h"
#include "weapons/explosions/explosion_creator.h"

namespace game {
namespace {

constexpr float kMaxStripping = 0.1f;  // acid progress per second
constexpr float kStrippingPain = 5;

constexpr float kAndroidBlastChance = 0.05f;
constexpr float kAndroidBlastForce = 5;
constexpr float kSkinRegrowth = 0.5f;  // acid progress per second
constexpr float kImmortalRegeneration = 0.5f;

void Restore(LimbBehaviour& limb) {
  limb.Health = limb.InitialHealth;
  limb.HealBone();
  limb.LungsPunctured = false;
  limb.InternalTemperature = limb.BodyTemperature;
  limb.Numbness = 0;
  // Skin returns in steps: a progress of 0.8 is set to 0.3 by one call.
  limb.SkinMaterialHandler->SetAcidProgress(limb.SkinMaterialHandler->AcidProgress() - kSkinRegrowth);

  CirculationBehaviour& circulation = *limb.CirculationBehaviour;
  circulation.HealBleeding();
  circulation.IsPump = circulation.WasInitiallyPumping;
  circulation.AddLiquid(limb.GetOriginalBloodType(),
                        CirculationBehaviour::ActualBloodLimit - circulation.GetAmountOfBlood());
}

// The old values are not kept, so these outlast the serum.
void Harden(LimbBehaviour& limb) {
  limb.DiscomfortingHeatTemperature = kLargestFloat;
  limb.BreakingThreshold = kLargestFloat;
  limb.IsLethalToBreak = false;
  limb.Vitality = 0;
  limb.ShotDamageMultiplier = 0;
  limb.ImpactPainMultiplier = 0;
  limb.RegenerationSpeed = kImmortalRegeneration;
}

void ClearMind(PersonBehaviour& person) {
  person.Consciousness = 1;
  person.OxygenLevel = 1;
  person.ShockLevel = 0;
  person.PainLevel = 0;
  person.Braindead = false;
  person.BrainDamaged = false;
}

}  // namespace

BUILT_IN_LIQUID(OsteomorphosisAgent);
BUILT_IN_LIQUID(ImmortalitySerum);

void OsteomorphosisAgent::OnEnterLimb(LimbBehaviour& limb) const {
  if (limb.SpeciesIdentity == Species::Android) return;
  limb.SkinMaterialHandler->SetAcidProgress(limb.SkinMaterialHandler->AcidProgress() +
                                            Random::Value() * kMaxStripping);
  // A severed limb is stripped all the same, but its person feels nothing.
  if (limb.IsConnectedToRoot()) limb.Person->AddPain(kStrippingPain);
}

void ImmortalitySerum::OnEnterLimb(LimbBehaviour& limb) const {
  if (limb.SpeciesIdentity == Species::Android) {
    // Every call rolls again, on entry and on each update, so twenty calls bring a blast with a
    // chance of about 64 percent. Whatever the roll, an android is neither restored nor hardened.
    if (Utils::Chance(kAndroidBlastChance))
      ExplosionCreator::Explode(limb.object->Position(), kAndroidBlastForce);
    return;
  }
  Restore(limb);
  Harden(limb);
  if (limb.HasBrain) ClearMind(*limb.Person);
}

void ImmortalitySerum::OnUpdate(BloodContainer& container) const {
  if (LimbBehaviour* limb = container.OwningLimb()) OnEnterLimb(*limb);
}

}  // namespace game
