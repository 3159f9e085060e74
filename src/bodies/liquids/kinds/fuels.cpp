/*
 * Gives nitroglycerine and gasoline their effects on whatever holds them. Nitroglycerine keeps one
 * explosive on its container's object, added on entry and found again by its tag on exit, so no
 * pointer to it has to be stored. Both liquids run the same poisoning routine from their updates.
 */
#include "bodies/liquids/kinds/fuels.h"

#include "bodies/circulation/circulation_behaviour.h"
#include "bodies/limb/limb_behaviour.h"
#include "bodies/person/person_behaviour.h"
#include "weapons/explosions/explosive_behaviour.h"

namespace game {
namespace {

constexpr float kToxicDose = 0.28f;
constexpr float kMaxToxicDamage = 10;  // per second
constexpr float kNitroWince = 12;
constexpr Color kGasolinePallor{0.92941177f, 0.8666667f, 0.85490197f};

// Only flesh that holds more than 0.28 of this fuel is hurt: a roll of 0.3 then deals 3 damage. A
// container that belongs to no limb is left alone.
void Poison(const BloodContainer& container, const Liquid& fuel) {
  LimbBehaviour* limb = container.OwningLimb();
  if (limb && limb->SpeciesIdentity != Species::Android && container.GetAmount(&fuel) > kToxicDose)
    limb->Damage(Random::Value() * kMaxToxicDamage);
}

Ref<ExplosiveBehaviour> NitroChargeOf(const BloodContainer& container) {
  // A charge already being destroyed is passed over, so fuel that comes back before the old one is
  // gone still gets a fresh one.
  for (Ref<ExplosiveBehaviour> charge : container.object->GetComponents<ExplosiveBehaviour>())
    if (charge->Tag == Nitroglycerine::ExplosiveBehaviourTag && !charge->IsBeingDestroyed()) return charge;
  return nullptr;
}

}  // namespace

BUILT_IN_LIQUID(Nitroglycerine);

void Nitroglycerine::OnEnterContainer(BloodContainer& container) const {
  if (NitroChargeOf(container)) return;
  ExplosiveBehaviour& charge = *container.object->AddComponent<ExplosiveBehaviour>();
  charge.Tag = ExplosiveBehaviourTag;
  charge.Range = 5;
  charge.Delay = 0;
  charge.FragmentationRayCount = 8;
  charge.DismemberChance = 0.2f;
  // True for a limb only: other holders are not set to be destroyed by the blast.
  charge.DestroyOnExplode = container.OwningLimb() != nullptr;
  charge.ShouldCreateKillzone = false;
  charge.ArmOnUse = false;
  charge.ExplodesOnFragmentHit = true;
  charge.MinChargeToExplode = 4;
  charge.ImpactForceThreshold = 2;
  charge.ExplodeBurnProgressThreshold = 0.5f;
}

void Nitroglycerine::OnEnterLimb(LimbBehaviour& limb) const { limb.Person->Wince(kNitroWince); }

void Nitroglycerine::OnUpdate(BloodContainer& container) const { Poison(container, *this); }

void Nitroglycerine::OnExitContainer(BloodContainer& container) const { Destroy(NitroChargeOf(container)); }

void Gasoline::OnEnterLimb(LimbBehaviour& limb) const {
  limb.SetColor(kGasolinePallor);
  limb.CirculationBehaviour->IsPump = false;
}

void Gasoline::OnUpdate(BloodContainer& container) const { Poison(container, *this); }

}  // namespace game
