/*
 * A collision of enough impulse does two independent things: by chance it sends a repair message
 * upwards from the struck object, and if that object is an android limb it moves the limb part of
 * the way back to its initial state, whatever the roll gave.
 */
#include "weapons/melee/wrench.h"

#include "bodies/circulation/circulation_behaviour.h"
#include "bodies/limb/limb_behaviour.h"
#include "bodies/person/person_behaviour.h"
#include "bodies/skin/skin_material_handler.h"
#include "core/messages.h"
#include "core/physical/physical_behaviour.h"
#include "core/utils/random.h"
#include "engine/physics/collision.h"
#include "engine/reflect/describe.h"

namespace game {
namespace {

constexpr float kRepairChance = 0.25f;
constexpr float kRousingShare = 0.5f;

}  // namespace

COMPONENT(WrenchBehaviour) {
  type.Saved(FIELDS(MinImpulse, HealingPower, DamagePointHealingPower, BulletHoleHealingPower,
                    BurnProgressHealingPower));
  type.Receives<msg::OnCollisionEnter2D>(&WrenchBehaviour::OnCollisionEnter2D);
}

void WrenchBehaviour::OnCollisionEnter2D(const Collision& collision) {
  if (collision.contacts.front().normalImpulse < MinImpulse) return;
  if (Utils::Chance(kRepairChance)) collision.object->SendUpwards<msg::Repair>();
  const auto limb = collision.object->GetComponent<LimbBehaviour>();
  if (limb && limb->IsAndroid) Mend(*limb);
}

void WrenchBehaviour::Mend(LimbBehaviour& limb) const {
  // With 0.2, health 50 of 100 becomes 60, then 68: each blow restores less than the one before.
  limb.Health = Lerp(limb.Health, limb.InitialHealth, HealingPower);
  limb.HealBone();

  CirculationBehaviour& circulation = *limb.CirculationBehaviour;
  circulation.HealBleeding();
  // Emptied before refilling, so that no foreign liquid stays mixed with the limb's original
  // blood.
  circulation.ClearLiquid();
  circulation.AddLiquid(limb.GetOriginalBloodType(), 1);
  circulation.BloodFlow = 1;
  circulation.IsPump = circulation.WasInitiallyPumping;

  PersonBehaviour& person = *limb.Person;
  if (limb.HasBrain) person.Braindead = person.BrainDamaged = false;
  // Halves the distance to full: 0 becomes 0.5, then 0.75.
  person.Consciousness = Lerp(person.Consciousness, 1, kRousingShare);

  limb.PhysicalBehaviour->BurnProgress *= 1 - BurnProgressHealingPower;
  // A flat amount for each wound, unlike the burn above, which loses a share of what is left.
  for (Vec4& wound : limb.SkinMaterialHandler->damagePoints) wound.z -= DamagePointHealingPower;
  limb.SkinMaterialHandler->Sync();
}

}  // namespace game
