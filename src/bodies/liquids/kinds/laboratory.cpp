/*
 * Lets experimental liquids act on the limbs and objects that hold them. Entry hooks make the
 * changes due on arrival, such as a glow or a revived brain, while updates bring the gradual ones,
 * many of them by chance. The liquids keep no state of their own here: what they change lives in
 * the limb, the person or the holder's body.
 */
#include "bodies/liquids/kinds/laboratory.h"

#include "bodies/limb/limb_behaviour.h"
#include "bodies/liquids/blood_container.h"
#include "bodies/liquids/glow_in_the_dark.h"
#include "bodies/person/person_behaviour.h"
#include "bodies/skin/skin_material_handler.h"
#include "core/physical/physical_behaviour.h"
#include "core/utils/random.h"
#include "engine/physics/rigidbody.h"
#include "frontend/stats/stat_manager.h"

namespace game::Chemistry {
namespace {

// Exotic liquid. It is calm up to the first amount, and gets no wilder beyond the second.
constexpr float kCalmAmount = 0.8f;
constexpr float kWildestAmount = 2;
constexpr float kMaxFlashDelay = 0.4f;  // seconds
constexpr float kFlashScatter = 2;
constexpr float kFlashChargeChance = 0.2f;
constexpr float kFlashCharge = 0.5f;
constexpr float kMaxFlashChill = 5;  // degrees
constexpr float kExoticSymptomChance = 0.1f;
constexpr float kMaxExoticPain = 50;

// Tritium, each second
constexpr float kRevivalHealth = 0.1f;
constexpr float kAndroidStrength = 18;
constexpr float kFeverTemperature = 40;
constexpr float kStrokeChance = 0.005f;
constexpr float kHeadacheChance = 0.1f;
constexpr float kMaxHeadache = 60;
constexpr float kTritiumDrowsiness = 0.99f;

// Energy beverage, each second
constexpr float kAdrenalineRush = 0.1f;
constexpr float kSedgeCorrosion = 0.05f;
constexpr float kSedgeDrowsiness = 0.8f;

bool IsHead(const LimbBehaviour& limb) { return limb.RoughClassification == LimbBehaviour::BodyPart::Head; }

void Flash(PhysicalBehaviour& body) {
  body.rigidbody->AddForce(Random::InsideUnitCircle());
  const Vec2 point = body.object->TransformPoint(body.GetRandomGridPoint());
  Instantiate(Load<Prefab>("Prefabs/Exotic flash"), point + kFlashScatter * Random::InsideUnitCircle());
}

// At one call a second, a stroke comes about once in 200 seconds and a headache once in ten.
// Consciousness falls to about 55% after a minute (0.99 to the power 60) if nothing restores it.
void Irradiate(LimbBehaviour& head) {
  // One more than the health left, so the blow outweighs it however healthy the head is.
  if (Utils::Chance(kStrokeChance)) head.Damage(head.Health + 1);
  if (Utils::Chance(kHeadacheChance)) head.Person->AddPain(Random::Value() * kMaxHeadache);
  head.Person->Consciousness *= kTritiumDrowsiness;
}

Ref<GlowInTheDarkBehaviour> GlowOf(const BloodContainer& container) {
  // A glow on its way out does not count, so tritium that leaves and soon returns gets a new one.
  for (Ref<GlowInTheDarkBehaviour> glow : container.object->GetComponents<GlowInTheDarkBehaviour>())
    if (!glow->IsBeingDestroyed()) return glow;
  return nullptr;
}

}  // namespace

BUILT_IN_LIQUID(ExoticLiquid);
BUILT_IN_LIQUID(Tritium);
BUILT_IN_LIQUID(InertLiquid);
BUILT_IN_LIQUID(EnergyBeverage);
BUILT_IN_LIQUID(DebugDiscolorationLiquid);

void ExoticLiquid::OnEnterContainer(BloodContainer&) const { StatManager::UnlockAchievement("CHEMIST"); }

void ExoticLiquid::OnEnterLimb(LimbBehaviour& limb) const {
  // The two symptoms roll separately, so one entry may bring both, either or neither. A severed
  // limb passes no pain on to the person.
  if (Utils::Chance(kExoticSymptomChance) && limb.IsConnectedToRoot())
    limb.Person->AddPain(Random::Value() * kMaxExoticPain);
  if (Utils::Chance(kExoticSymptomChance) && IsHead(limb)) limb.Person->Consciousness *= Random::Value();
}

void ExoticLiquid::OnUpdate(BloodContainer& container) const {
  // The lower bound makes the chance below exactly zero for small amounts and keeps the divisor
  // above zero. An amount of 1 gives 1 - 0.8 / 1 = 0.2, and 2 or more gives 0.6.
  const float amount = Clamp(container.GetAmount(this), kCalmAmount, kWildestAmount);
  const Ref<PhysicalBehaviour> body = PhysicalBehaviour::Of(container.object);
  if (!body || !Utils::Chance(1 - kCalmAmount / amount)) return;

  // Only the flash waits; the charge and the chill below come at once. The random delay keeps
  // flashes of several holders from falling in step.
  body->CallAfter(Random::Value() * kMaxFlashDelay, [body] { Flash(*body); });
  if (Utils::Chance(kFlashChargeChance)) body->SetCharge(body->Charge() + kFlashCharge);
  body->Temperature -= Random::Value() * kMaxFlashChill;
}

void Tritium::OnEnterContainer(BloodContainer& container) const {
  if (!GlowOf(container)) container.object->AddComponent<GlowInTheDarkBehaviour>();
}

void Tritium::OnEnterLimb(LimbBehaviour& limb) const {
  if (!limb.HasBrain) return;
  // The exchange clears the flag and returns its old value, so only a limb whose person was
  // brain-dead gains the health, and a later entry adds none.
  if (std::exchange(limb.Person->Braindead, false)) limb.Health += kRevivalHealth;
  limb.Person->BrainDamaged = false;
}

void Tritium::OnUpdate(BloodContainer& container) const {
  LimbBehaviour* limb = container.OwningLimb();
  if (!limb) return;
  if (limb->SpeciesIdentity == Species::Android) {
    // Each update closes half of the gap to 18: a strength of 4 becomes 11, then 14.5. A value
    // above 18 is drawn down likewise. The return then spares androids the fever and the head
    // symptoms.
    limb->BaseStrength = Lerp(limb->BaseStrength, kAndroidStrength, 0.5f);
    return;
  }
  PhysicalBehaviour& body = *limb->PhysicalBehaviour;
  // Tested before the rise, so the last step may pass 40 by up to a degree.
  if (body.Temperature < kFeverTemperature) body.Temperature += Random::Value();
  if (IsHead(*limb)) Irradiate(*limb);
}

void Tritium::OnExitContainer(BloodContainer& container) const { Destroy(GlowOf(container)); }

void EnergyBeverage::OnUpdate(BloodContainer& container) const {
  LimbBehaviour* limb = container.OwningLimb();
  if (!limb) return;
  switch (limb->SpeciesIdentity) {
    case Species::Human:
      // The person is shared by the limbs, so each connected limb that holds the drink adds its
      // own 0.1, and a severed one adds nothing.
      if (limb->IsConnectedToRoot()) limb->Person->AdrenalineLevel += kAdrenalineRush;
      break;
    case Species::Sedge:
      limb->SkinMaterialHandler->SetAcidProgress(limb->SkinMaterialHandler->AcidProgress() + kSedgeCorrosion);
      if (limb->IsConnectedToRoot()) limb->Person->Consciousness *= kSedgeDrowsiness;
      break;
    case Species::Android:
      limb->PhysicalBehaviour->SetCharge(limb->PhysicalBehaviour->Charge() + Random::Value());
      break;
  }
}

// Here Color is the liquid's own member, not the type of that name.
void DebugDiscolorationLiquid::OnEnterLimb(LimbBehaviour& limb) const { limb.SetColor(Color); }

}  // namespace game::Chemistry
