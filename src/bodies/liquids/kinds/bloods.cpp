/*
 * Gives the bloods and oil their effects on limbs. Entry hooks change a limb or start a routine on
 * its circulation, while update hooks first ask the container for its limb and do nothing without
 * one. Acid works between those calls: its routine measures the amount left before every bite, so
 * the damage follows the dose.
 */
#include "bodies/liquids/kinds/bloods.h"

#include "bodies/circulation/circulation_behaviour.h"
#include "bodies/limb/limb_behaviour.h"
#include "bodies/person/person_behaviour.h"
#include "bodies/skin/skin_material_handler.h"
#include "core/physical/physical_behaviour.h"
#include "core/utils/random.h"

namespace game {
namespace {

constexpr float kShortCircuitChance = 0.005f;
constexpr float kShortCircuitCharge = 5;
constexpr float kOilNumbness = 0.5f;

constexpr float kAcidInterval = 0.03f;  // seconds
/// This much acts at full strength.
constexpr float kFullAcidDose = 0.002f;
constexpr float kAndroidAcidResistance = 0.1f;
// What a full dose does in each interval.
constexpr float kAcidBite = 0.002f;
constexpr float kAcidWince = 150;
constexpr float kAcidPain = 0.1f;
constexpr float kAcidInternalBleeding = 0.005f;
// How far the acid has got when it reaches each.
constexpr float kAcidAtNerves = 0.5f;
constexpr float kAcidAtBone = 0.9f;
constexpr float kAcidThrough = 0.99f;

void BiteInto(LimbBehaviour& limb, float concentration) {
  SkinMaterialHandler& skin = *limb.SkinMaterialHandler;
  skin.SetAcidProgress(skin.AcidProgress() + kAcidBite * concentration);
  // Read back after the write, so that wince, pain and thresholds use the progress the skin holds
  // now. At full strength and a progress of 0.6 the wince is 90 and the pain 0.06.
  const float progress = skin.AcidProgress();
  limb.Wince(kAcidWince * concentration * progress);
  if (progress <= kAcidAtNerves) return;

  if (limb.IsConnectedToRoot()) limb.Person->AddPain(kAcidPain * concentration * progress);
  limb.CirculationBehaviour->InternalBleedingIntensity += kAcidInternalBleeding * concentration;
  if (progress > kAcidAtBone) limb.BreakBone();
}

}  // namespace

BUILT_IN_LIQUID(Blood);
BUILT_IN_LIQUID(NeutralBlood);
BUILT_IN_LIQUID(SedgeBlood);
BUILT_IN_LIQUID(AcidLiquid);
BUILT_IN_LIQUID(Oil);

void Blood::OnUpdate(BloodContainer& container) const {
  const LimbBehaviour* limb = container.OwningLimb();
  if (!limb || limb->SpeciesIdentity != Species::Android || !Utils::Chance(kShortCircuitChance)) return;
  limb->PhysicalBehaviour->SetCharge(limb->PhysicalBehaviour->Charge() + kShortCircuitCharge);
}

void SedgeBlood::OnEnterLimb(LimbBehaviour& limb) const {
  if (limb.SpeciesIdentity != Species::Sedge) limb.CirculationBehaviour->StartRoutine(Corrode(limb));
}

Routine SedgeBlood::Corrode(Ref<LimbBehaviour> limb) const {
  while (limb->SkinMaterialHandler->AcidProgress() < kAcidThrough) {
    // Half of a full dose, 0.001 units, gives 0.5, and more than a full dose bites no harder. An
    // android takes a tenth of this, so its limb lasts ten times as long.
    float concentration = Clamp01(limb->CirculationBehaviour->GetAmount(this) / kFullAcidDose);
    if (limb->SpeciesIdentity == Species::Android) concentration *= kAndroidAcidResistance;
    BiteInto(*limb, concentration);
    if (concentration <= kSmallestFloat) co_return;
    co_await Seconds(kAcidInterval);
  }
  // Reached only once the acid is through. A limb that runs out of acid leaves by the co_return
  // above and keeps its health.
  limb->Health = 0;
  limb->BreakingThreshold = 0;
  limb->CirculationBehaviour->IsPump = false;
}

void Oil::OnEnterLimb(LimbBehaviour& limb) const {
  if (limb.SpeciesIdentity == Species::Android) return;
  limb.Numbness += kOilNumbness;
  limb.CirculationBehaviour->IsPump = false;
}

void Oil::OnUpdate(BloodContainer& container) const {
  // The entry effect repeats, so numbness grows by another 0.5 on each update.
  if (LimbBehaviour* limb = container.OwningLimb()) OnEnterLimb(*limb);
}

}  // namespace game
