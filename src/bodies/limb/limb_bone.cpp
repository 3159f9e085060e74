// Breaking and mending a limb's bone, and tearing the limb off.

#include "bodies/circulation/circulation_behaviour.h"
#include "bodies/gore/gore_string.h"
#include "bodies/limb/limb_behaviour.h"
#include "bodies/person/person_behaviour.h"
#include "bodies/skin/skin_material_handler.h"
#include "core/physical/physical_behaviour.h"
#include "core/utils/random.h"
#include "engine/physics/joint.h"
#include "frontend/settings/preferences.h"

namespace game {
namespace {

// The most that a break does; each takes a random share.
constexpr float kBreakShock = 5;
constexpr float kBreakWince = 150;
constexpr float kBreakBleedingChance = 0.1f;

/// Degrees beyond its limits that a joint bears without stress.
constexpr float kJointPlay = 5;
// Per physics step.
constexpr float kStressGain = 0.25f;
constexpr float kAndroidStressGain = 0.1f;
constexpr float kStressRetention = 0.982f;

/// A joint's strength for each unit of `BreakingThreshold`, and what multiplies it for its limits.
constexpr float kJointStrength = 120;
constexpr float kBreakForce = 2.5f;
constexpr float kAndroidBreakForce = 80;
constexpr float kBreakTorque = 5000;
/// The share of its strength that a rotten joint keeps, and one as cold as this.
constexpr float kWeakestJoint = 0.1f;
constexpr float kBrittleTemperature = -100;

constexpr float kTearingPain = 15;
constexpr float kTearingWound = 15;
constexpr float kDisintegrationPain = 25;
constexpr float kDisintegrationWound = 25;

constexpr float kLooseTissueChance = 0.5f;
constexpr float kAcidWithoutTissue = 0.7f;
constexpr float kBurnWithoutTissue = 0.8f;

// Writes only a new value, which leaves the memory of an unchanged one clean.
void SetIfChanged(float& field, float value) {
  if (field != value) field = value;
}

}  // namespace

void LimbBehaviour::BreakBone() {
  if (!Broken) BreakBoneInternal();
}

void LimbBehaviour::BreakBoneInternal() {
  Broken = true;
  HingeJoint* hinge = Hinge();
  if (!hinge) return;

  if (IsLethalToBreak) Damage(Health + 1);
  if (IsConnectedToRoot()) {
    Person->ShockLevel += Random::Value() * kBreakShock;
    Person->Wince(Random::Value() * kBreakWince);
  }
  if (Random::Value() < kBreakBleedingChance)
    CirculationBehaviour->InternalBleedingIntensity += Random::Value();
  PhysicalBehaviour->PlayClipOnce(Utils::PickRandom(Person->BoneBreakClips));

  if (hinge->UseLimits())
    hinge->SetLimits({Lerp(hinge->Limits().min, -180, 0.5f), Lerp(hinge->Limits().max, 180, 0.5f)});
}

void LimbBehaviour::HealBone() {
  Broken = false;
  HingeJoint* hinge = Hinge();
  if (!hinge || !hinge->UseLimits()) return;
  jointStress = 0;
  hinge->SetLimits({OriginalJointLimits.x, OriginalJointLimits.y});
}

void LimbBehaviour::StepJointStress() {
  const HingeJoint* hinge = Hinge();
  if (!hinge || !hinge->UseLimits() || Broken) return;

  // A person who has turned round holds the two limits in the other order.
  const auto [lowest, highest] = std::minmax(OriginalJointLimits.x, OriginalJointLimits.y);
  const float angle = hinge->JointAngle();
  if (angle > highest + kJointPlay || angle < lowest - kJointPlay)
    jointStress += IsAndroid ? kAndroidStressGain : kStressGain;
  if (jointStress > BreakingThreshold * GetMassStrengthRatio()) BreakBoneInternal();
  jointStress *= kStressRetention;
}

void LimbBehaviour::SetJointFragility() {
  HingeJoint* hinge = Hinge();
  if (!hinge) return;
  const game::PhysicalBehaviour& body = *PhysicalBehaviour;
  if (body.isDisintegrated || isFallingOff) {
    SetIfChanged(hinge->breakForce, 0);
    return;
  }

  float strength = GetMassStrengthRatio() * BreakingThreshold * kJointStrength *
                   Clamp(1 - skinRot, kWeakestJoint, 1) /
                   UserPreferenceManager::Current().FragilityMultiplier;
  if (!IsAndroid) strength *= Lerp(1, kWeakestJoint, body.Temperature / kBrittleTemperature);
  strength = Min(strength, kLargestFloat);
  SetIfChanged(hinge->breakForce, strength * (IsAndroid ? kAndroidBreakForce : kBreakForce));
  SetIfChanged(hinge->breakTorque, strength * kBreakTorque);
}

void LimbBehaviour::OnJointBreak2D(Ref<engine::Joint> broken) {
  if (broken != Joint) return;

  CirculationBehaviour->ActOnJointBreak2D(broken);
  if (IsLethalToBreak) Health = 0;
  if (FeelsPain()) Person->AddPain(kTearingPain);
  if (const Ref<Rigidbody> parent = Joint->ConnectedBody())
    if (const auto node = parent->object->GetComponent<ConnectedNodeBehaviour>())
      NodeBehaviour->DisconnectFrom(node);
  LeaveLooseTissue();

  IsDismembered = true;
  SkinMaterialHandler->AddDamagePoint(DamageType::Dismemberment, Joint->WorldAnchor(), kTearingWound);
  PhysicalBehaviour->PlayClipOnce(Utils::PickRandom(Person->DismembermentClips));
  SynchroniseDismemberment();
}

void LimbBehaviour::LeaveLooseTissue() {
  const Preferences& preferences = UserPreferenceManager::Current();
  if (preferences.GorelessMode || !preferences.DismembermentLooseTissue || !goreString) return;
  if (Random::Value() < kLooseTissueChance && goreString->enabled && !goreString->Joint &&
      SkinMaterialHandler->AcidProgress() < kAcidWithoutTissue &&
      PhysicalBehaviour->BurnProgress < kBurnWithoutTissue)
    goreString->CreateJoint();
}

void LimbBehaviour::SynchroniseDismemberment() {
  if (!IsDismembered) return;
  if (Joint) {
    // A step can come before the destruction, and must not pull a pasted limb back to its stump.
    Joint->enabled = false;
    Destroy(Joint);
  }
  HasJoint = false;

  const Ref<LimbBehaviour> self = this;
  for (Ref<LimbBehaviour> neighbour : ConnectedLimbs)
    if (neighbour && neighbour != self) std::erase(neighbour->ConnectedLimbs, self);
  if (const Ref<game::CirculationBehaviour> source = CirculationBehaviour->Source) {
    std::erase(ConnectedLimbs, source->Limb);
    std::erase(source->Limb->ConnectedLimbs, self);
  }
}

void LimbBehaviour::OnDisintegration() {
  if (FeelsPain()) Person->AddPain(kDisintegrationPain);
  SkinMaterialHandler->AddDamagePoint(DamageType::Dismemberment, object->Position(), kDisintegrationWound);
  CirculationBehaviour->Disintegrate();

  // Whatever hung on it falls off.
  for (Ref<LimbBehaviour> other : Person->Limbs) {
    HingeJoint* hinge = other->Hinge();
    if (!hinge || hinge->ConnectedBody() != rigidbody) continue;
    other->isFallingOff = true;
    hinge->breakForce = 0;
  }

  if (goreString) goreString->DestroyJoint();
  NodeBehaviour->DisconnectFromEverything();
  if (HingeJoint* hinge = Hinge()) hinge->breakForce = hinge->breakTorque = 0;
}

}  // namespace game
