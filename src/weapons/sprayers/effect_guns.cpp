/*
 * Fires guns that have no projectile: a shot gathers the colliders in a circle ahead of the barrel
 * and passes them one at a time to Affect, which the freeze and health guns define. A use signal
 * enters at Use, which shows the flash and calls Shoot. OnCreate has to run first, since Shoot
 * plays its sound through the audioSource made there.
 */
#include "weapons/sprayers/effect_guns.h"

#include "bodies/circulation/circulation_behaviour.h"
#include "bodies/limb/limb_behaviour.h"
#include "bodies/person/person_behaviour.h"
#include "bodies/skin/skin_material_handler.h"
#include "core/messages.h"
#include "core/physical/physical_behaviour.h"
#include "core/utils/random.h"
#include "engine/audio/audio_source.h"
#include "engine/physics/collider.h"
#include "engine/reflect/describe.h"
#include "machines/signals/activation_propagation.h"
#include "weapons/firearms/gunshot_source.h"

namespace game {
namespace {

constexpr int kBufferSize = 16;

constexpr float kAcidKept = 0.25f;
constexpr float kBurnKept = 0.8f;
constexpr float kInternalBleedingKept = 0.5f;
constexpr float kFreshBlood = 1;
constexpr float kWakeUp = 0.5f;
/// Above this draw, brain damage is undone too.
constexpr float kBrainRepairDraw = 0.95f;

}  // namespace

COMPONENT(EffectGunBehaviour) {
  type.Authored(FIELDS(PhysicalBehaviour, ShotSounds, Muzzleflash));
  type.Saved(FIELDS(barrelPosition, barrelDirection, range, offset));
  type.Receives<msg::Use>(&EffectGunBehaviour::Use);
}

void EffectGunBehaviour::OnCreate() { audioSource = AddGunshotSource(*object); }

// The enabled test and the muzzle flash belong to this path; a direct call to Shoot has neither.
void EffectGunBehaviour::Use(const ActivationPropagation&) {
  if (!enabled) return;
  if (Muzzleflash)
    Instantiate(Muzzleflash, BarrelPosition(), object->Rotation())->SetRight(BarrelDirection());
  Shoot();
}

void EffectGunBehaviour::Shoot() {
  if (!ShotSounds.empty()) audioSource->PlayOneShot(Utils::PickRandom(ShotSounds));
  const Vec2 centre = BarrelPosition() + offset * BarrelDirection();
  // At most 16 colliders are taken, so in a dense heap some go untouched by that shot. No layer
  // mask is given.
  buffer = physics::OverlapCircle(centre, range, QueryFilter().AtMost(kBufferSize));
  for (const Ref<Collider>& collider : buffer)
    if (collider) Affect(collider);
}

Ref<LimbBehaviour> EffectGunBehaviour::TryGetLimb(Ref<Collider> collider) {
  return collider ? collider->object->GetComponent<LimbBehaviour>() : nullptr;
}

COMPONENT(FreezeGunBehaviour) { type.Saved(FIELDS(SkinColour)); }

void FreezeGunBehaviour::Affect(Ref<Collider> collider) {
  const Ref<LimbBehaviour> limb = TryGetLimb(collider);
  if (!limb || limb->IsAndroid) return;
  limb->Frozen = true;
  limb->SetColor(SkinColour);
}

COMPONENT(HealthGunBehaviour) {}

// Androids and things that aren't limbs are left as they are. The parts a limb may lack are tested
// one by one, so a missing one skips its own step and the rest still heals.
void HealthGunBehaviour::Affect(Ref<Collider> collider) {
  const Ref<LimbBehaviour> limb = TryGetLimb(collider);
  if (!limb || limb->IsAndroid) return;
  limb->HealBone();
  limb->Health = limb->InitialHealth;
  if (limb->CirculationBehaviour) limb->CirculationBehaviour->HealBleeding();
  if (limb->SkinMaterialHandler) {
    // Acid and burns fade by a factor per call rather than vanish: acid of 0.8 drops to 0.2, then
    // to 0.05.
    limb->SkinMaterialHandler->SetAcidProgress(limb->SkinMaterialHandler->AcidProgress() * kAcidKept);
    limb->SkinMaterialHandler->SetRottenProgress(0);
  }
  if (limb->PhysicalBehaviour) limb->PhysicalBehaviour->BurnProgress *= kBurnKept;
  limb->Numbness = 0;
  if (const Ref<CirculationBehaviour> circulation = limb->CirculationBehaviour) {
    circulation->BloodFlow = 1;
    // Restores the starting role, so a limb that never pumped does not become a pump.
    circulation->IsPump = circulation->WasInitiallyPumping;
    circulation->InternalBleedingIntensity *= kInternalBleedingKept;
    // Emptied before it is filled, so that the limb ends up with its original blood type and no
    // foreign liquid.
    circulation->ClearLiquid();
    circulation->AddLiquid(limb->GetOriginalBloodType(), kFreshBlood);
  }
  limb->Frozen = false;
  if (limb->RoughClassification != LimbBehaviour::BodyPart::Head || !limb->Person) return;
  PersonBehaviour& person = *limb->Person;
  person.ShockLevel = 0;
  person.PainLevel = 0;
  person.AdrenalineLevel = 1;
  // Added rather than set, so repeated shots build on each other.
  person.Consciousness += kWakeUp;
  person.Braindead = false;
  if (Random::Value() > kBrainRepairDraw) person.BrainDamaged = false;
}

}  // namespace game
