// How wounds open a limb's circulation, and the sprays that show it.

#include "bodies/blood/bleeding_particle.h"
#include "bodies/blood/blood_splashes.h"
#include "bodies/circulation/circulation_behaviour.h"
#include "bodies/limb/limb_behaviour.h"
#include "bodies/liquids/liquid.h"
#include "bodies/person/person_behaviour.h"
#include "core/physical/physical_behaviour.h"
#include "core/physical/stabbing.h"
#include "core/utils/random.h"
#include "engine/physics/joint.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/sprite_renderer.h"
#include "state/optout.h"
#include "weapons/ballistics/shot.h"

namespace game {
namespace {

// What each kind of wound adds to the bleeding rate.
constexpr float kCutBleeding = 0.25f;
constexpr float kMinGunshotBleeding = 0.5f;
constexpr float kEntryBleedingPerDamage = 1 / 3.5f;
constexpr float kExitBleedingPerDamage = 1 / 10.f;
constexpr float kWithdrawnBladeBleeding = 1;
constexpr float kTornJointBleeding = 10;
constexpr float kDisintegrationBleeding = 20;
constexpr float kStabInternalBleeding = 0.1f;

// The chance that a hit in a vital part stops the heart.
constexpr float kShotArrestChance = 0.8f;
constexpr float kStabArrestChance = 0.6f;

constexpr float kAndroidArmour = 50;  // shot damage
/// So that even the hardest flesh bleeds now and then.
constexpr float kMinEntryBleedChance = 0.001f;
/// How far inside the limb a spray starts.
constexpr float kSprayDepth = 0.1f;
/// With less in it than this, a limb splashes in the colour of its own blood.
constexpr float kMinFillForColour = 0.05f;

bool Wounds(const Stabbing& stab) { return stab.stabber && stab.stabber->StabCausesWound; }

}  // namespace

void CirculationBehaviour::Shot(const game::Shot& shot) {
  if (ImmuneToDamage) return;
  const LimbBehaviour& limb = *Limb;
  const float damage = shot.damage * limb.ShotDamageMultiplier;
  // Compared after the limb's multiplier and before anything is counted, so a weaker shot changes
  // nothing here on an android.
  if (limb.IsAndroid && damage < kAndroidArmour) return;

  // Softness gates only the bleeding and its spray. The risk to the heart and the wound count
  // below do not depend on this roll.
  if (!limb.IsZombie && Utils::Chance(limb.PhysicalBehaviour->Properties->Softness + kMinEntryBleedChance)) {
    // Damage 35 adds 10; anything below 1.75 adds the minimum of 0.5.
    BleedingRate += Max(damage * kEntryBleedingPerDamage, kMinGunshotBleeding);
    CreateBleedingParticle(shot.point, shot.normal);
  }
  if (!limb.IsAndroid && !limb.IsZombie) RiskHeartHit(shot.point, kShotArrestChance);
  ++GunshotWoundCount;
}

void CirculationBehaviour::ExitShot(const game::Shot& shot) {
  if (ImmuneToDamage || Limb->IsZombie || Limb->IsAndroid) return;
  // Damage 35 adds 3.5 here, on top of what the entry added. No count goes up, so a shot that
  // passes through is one gunshot wound.
  BleedingRate += Max(shot.damage * Limb->ShotDamageMultiplier * kExitBleedingPerDamage, kMinGunshotBleeding);
  CreateBleedingParticle(shot.point, shot.normal);
  RiskHeartHit(shot.point, kShotArrestChance);
}

void CirculationBehaviour::Stabbed(const Stabbing& stab) {
  if (ImmuneToDamage || Limb->IsZombie || !Wounds(stab)) return;
  ++StabWoundCount;
  // While the blade is in, Bleed holds up the outer bleeding. This inner part heals at 0.1 per
  // second, so the share of a single stab is gone after 1 s.
  InternalBleedingIntensity += kStabInternalBleeding;
  RiskHeartHit(stab.point, kStabArrestChance);
}

void CirculationBehaviour::Unstabbed(const Stabbing& stab) {
  if (ImmuneToDamage || !Wounds(stab)) return;
  CreateBleedingParticle(stab.point, stab.normal);
  // This alone reaches the rate at which wounds stay open, so the hole does not clot by itself.
  BleedingRate += kWithdrawnBladeBleeding;
}

void CirculationBehaviour::Cut(Vec2 point, Vec2 direction) {
  if (ImmuneToDamage) return;
  // One cut clots down to 0.05 in 4 s; four at once reach 1 and stay open.
  BleedingRate += kCutBleeding;
  CreateBleedingParticle(point, direction);
}

void CirculationBehaviour::RiskHeartHit(Vec2 point, float chance) {
  // WasInitiallyPumping is left as it is, so a heart stopped here can still be restarted by a
  // charge.
  if (IsPump && Utils::Chance(chance) && Limb->IsWorldPointInVitalPart(point)) IsPump = false;
}

void CirculationBehaviour::ActOnJointBreak2D(Ref<Joint> joint) {
  if (joint == Limb->Joint) Disconnect(kTornJointBleeding);
}

void CirculationBehaviour::Disintegrate() {
  Limb->BreakingThreshold = 0;
  // The limbs that this one feeds bleed too, and the source gets its share in Disconnect. With a
  // source and two fed limbs, all joined, each of the four gains 20.
  for (Ref<CirculationBehaviour> fed : PushesTo)
    if (fed && IsJoinedTo(*fed) && !fed->Limb->PhysicalBehaviour->isDisintegrated)
      fed->BleedingRate += kDisintegrationBleeding;
  Disconnect(kDisintegrationBleeding);
}

void CirculationBehaviour::Disconnect(float bleeding) {
  BleedingRate += bleeding;
  // The source bleeds only if the two still count as joined at this moment.
  if (Source && IsJoinedTo(*Source)) Source->BleedingRate += bleeding;
  // The stump's spray stays dry until this is set, because it checks the flag through PushingTo.
  IsDisconnected = true;
  OpenStump();
}

void CirculationBehaviour::HealBleeding() {
  // The spray of a stump is not in this list. It stays, falls dry with the rate, and sprays again
  // if the limb bleeds anew.
  for (Ref<GameObject> spray : BleedingParticles) Destroy(spray);
  BleedingParticles.clear();
  BleedingRate = 0;
  BleedingPointCount = 0;
  InternalBleedingIntensity = 0;
}

// ---- Effects

void CirculationBehaviour::OnImpactCreated(Ref<GameObject> impact) {
  const Ref<BloodImpactBehaviour> splash = impact->GetComponent<BloodImpactBehaviour>();
  if (!splash) return;
  splash->SetColor(ScaledLiquidAmount() > kMinFillForColour ? Limb->MixedBloodColour()
                                                            : Limb->OwnBloodColour());
}

void CirculationBehaviour::CreateDismembermentBloodParticle() {
  const Ref<HingeJoint> joint = Limb->Joint;
  if (Limb->IsAndroid || !joint || !joint->ConnectedBody()) return;
  const GameObject& parent = *joint->ConnectedBody()->object;
  // Taken while the limb is still in place, since after a tear its position no longer tells where
  // it hung. The direction runs from the parent's origin towards this limb.
  closedStump = Stump{parent.GetComponent<CirculationBehaviour>(), joint->ConnectedAnchor(),
                      parent.InverseTransformPoint(object->Position())};
}

void CirculationBehaviour::OpenStump() {
  if (!closedStump) return;
  // Emptied before use, so that later steps do not add a second spray.
  const Stump stump = *std::exchange(closedStump, std::nullopt);
  if (!stump.parent) return;
  if (const Ref<BleedingParticleBehaviour> spray =
          stump.parent->AttachSpray(stump.position, stump.direction)) {
    // The spray sits on the parent and shows the parent's bleeding; this limb only decides whether
    // it may show.
    spray->PushingTo = this;
    spray->ShouldBecomeSmokeInWater = true;
  }
}

void CirculationBehaviour::CreateBleedingParticle(Vec2 worldPosition, Vec2 direction) {
  // At the cap no spray is added, but the callers raise the bleeding rate all the same.
  if (Limb->IsAndroid || Limb->IsZombie || BleedingPointCount >= MaximumBleedingPoints) return;
  const Vec2 onSkin = Limb->PhysicalBehaviour->spriteRenderer->WorldBounds().ClosestPoint(worldPosition);
  const Ref<BleedingParticleBehaviour> spray =
      AttachSpray(object->InverseTransformPoint(onSkin - direction * kSprayDepth),
                  object->InverseTransformVector(direction));
  if (!spray) return;
  // Only the first spray of a limb's wounds puffs under water.
  spray->ShouldBecomeSmokeInWater = BleedingPointCount == 0;
  BleedingParticles.push_back(spray->object);
  ++BleedingPointCount;
}

// Placed in the limb's own space, so that it also points the right way on a mirrored person.
Ref<BleedingParticleBehaviour> CirculationBehaviour::AttachSpray(Vec2 localPosition, Vec2 localDirection) {
  const Asset<Prefab>& effect = Limb->Person->BleedingParticlePrefab;
  if (!effect) return nullptr;
  const Ref<GameObject> instance = Instantiate(effect, object);
  instance->SetLocalPosition(localPosition);
  instance->SetLocalRotation(AngleOf(localDirection));
  instance->GetOrAddComponent<Optout>();
  const Ref<BleedingParticleBehaviour> spray = instance->GetComponent<BleedingParticleBehaviour>();
  // Must be set before the spray's first frame, which reads it unchecked. The prefab has to carry
  // the component.
  spray->CirculationBehaviour = this;
  return spray;
}

}  // namespace game
