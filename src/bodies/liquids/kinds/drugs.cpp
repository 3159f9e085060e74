#include "bodies/liquids/kinds/drugs.h"

#include "bodies/circulation/circulation_behaviour.h"
#include "bodies/limb/limb_behaviour.h"
#include "bodies/person/person_behaviour.h"
#include "bodies/skin/skin_material_handler.h"
#include "core/physical/physical_behaviour.h"
#include "core/utils/random.h"

namespace game {
namespace {

// Strength of an effect per unit present, up to full strength at 1.
constexpr float kAdrenalinePerUnit = 450;
constexpr float kBoneEatingPerUnit = 250;  // chance of a break per second
constexpr float kJointLockPerUnit = 750;   // chance of a lock per second
constexpr float kKnockoutPerUnit = 350;

// Pain killer
constexpr float kPainKillerNumbness = 0.1f;
constexpr float kPainRelief = 0.1f;  // shock and pain are multiplied by this
constexpr float kSeizureRelief = 0.5f;
constexpr float kStillingDose = 0.4f;  // units; above it the limb eases and the body winces
constexpr float kMaxStillingWince = 300;
constexpr float kOverdose = 0.5f;  // units; above it the limb burns and is harmed
constexpr float kOverdoseBurn = 0.05f;
constexpr float kOverdoseHarm = 0.1f;

// Life serum: progress that its routines take away each second, and where they stop
constexpr float kBurnHealing = 0.16f;
constexpr float kSkinHealing = 0.8f;
constexpr float kHealedEnough = 0.1f;
constexpr float kWoundFadePerSecond = 0.5f;  // share of a wound's intensity left after a second

// Mending serum
constexpr float kMendingShare = 0.8f;  // of bleeding and rot left
constexpr float kBrainMendingChance = 0.005f;

// Ultra strength serum, each time it acts
constexpr float kStrengthRegeneration = 8;  // health per second
constexpr float kStrengthHealth = 350;
constexpr float kStrengthToughening = 0.1f;  // pain, shot damage and vitality are multiplied by this
constexpr float kStrengthBreakingThreshold = 20;
constexpr float kStrengthMuscle = 5;
constexpr float kMostStrength = 15;
constexpr float kStrengthWince = 10;

// Reanimation agent
constexpr float kLeastBloodToRise = 0.1f;  // units

bool IsAndroid(const LimbBehaviour& limb) { return limb.SpeciesIdentity == Species::Android; }
bool IsHead(const LimbBehaviour& limb) { return limb.RoughClassification == LimbBehaviour::BodyPart::Head; }
float AmountIn(const LimbBehaviour& limb, const Liquid& kind) {
  return limb.CirculationBehaviour->GetAmount(&kind);
}

/// For the hooks that act each second after the temporary step: the limb, if it is one and not an android.
LimbBehaviour* FleshOf(const BloodContainer& container) {
  LimbBehaviour* limb = container.OwningLimb();
  return limb && !IsAndroid(*limb) ? limb : nullptr;
}

// ---- The routines of life serum. Each stops once the serum has left the limb.

bool HasSerum(const LimbBehaviour& limb, const Liquid& serum) {
  return AmountIn(limb, serum) > kSmallestFloat;
}

Routine HealBurns(Ref<LimbBehaviour> limb, const Liquid& serum) {
  limb->PhysicalBehaviour->Temperature = limb->BodyTemperature;
  while (true) {
    co_await EndOfFrame();
    if (!HasSerum(*limb, serum)) co_return;
    float& burn = limb->PhysicalBehaviour->BurnProgress;
    if (burn <= kHealedEnough) break;
    burn -= kBurnHealing * Time::Delta();
  }
  limb->PhysicalBehaviour->BurnProgress = 0;
}

Routine HealWounds(Ref<LimbBehaviour> limb, const Liquid& serum) {
  const float fade = std::pow(kWoundFadePerSecond, Time::Delta());
  while (true) {
    co_await NextFrame();
    if (!HasSerum(*limb, serum)) co_return;
    SkinMaterialHandler& skin = *limb->SkinMaterialHandler;
    float deepest = 0;
    for (const Vec4& wound : skin.damagePoints) deepest = Max(deepest, wound.z);
    if (deepest <= 0) co_return;
    for (Vec4& wound : skin.damagePoints) wound.z *= fade;
    skin.Sync();
  }
}

Routine HealRot(Ref<LimbBehaviour> limb, const Liquid& serum) {
  while (true) {
    co_await NextFrame();
    if (!HasSerum(*limb, serum)) co_return;
    SkinMaterialHandler& skin = *limb->SkinMaterialHandler;
    if (skin.RottenProgress() <= kHealedEnough) break;
    skin.SetRottenProgress(skin.RottenProgress() - kSkinHealing * Time::Delta());
  }
  limb->SkinMaterialHandler->SetRottenProgress(0);
}

Routine HealAcid(Ref<LimbBehaviour> limb, const Liquid& serum) {
  while (true) {
    co_await NextFrame();
    if (!HasSerum(*limb, serum)) co_return;
    SkinMaterialHandler& skin = *limb->SkinMaterialHandler;
    if (skin.AcidProgress() <= kHealedEnough) break;
    skin.SetAcidProgress(skin.AcidProgress() - kSkinHealing * Time::Delta());
  }
  limb->SkinMaterialHandler->SetAcidProgress(0);
}

void Refill(LimbBehaviour& limb, float amount) {
  limb.CirculationBehaviour->AddLiquid(limb.GetOriginalBloodType(), amount);
}

void Revive(PersonBehaviour& person) {
  person.OxygenLevel = 1;
  person.Consciousness = 1;
  person.ShockLevel = 0;
  person.PainLevel = 0;
  person.AdrenalineLevel = 1;
}

}  // namespace

BUILT_IN_LIQUID(ZombiePoisonLiquid);
BUILT_IN_LIQUID(AdrenalineLiquid);
BUILT_IN_LIQUID(BoneEatingLiquid);
BUILT_IN_LIQUID(CoagulationLiquid);
BUILT_IN_LIQUID(InstantDeathPoisonLiquid);
BUILT_IN_LIQUID(FreezePoisonLiquid);
BUILT_IN_LIQUID(KnockoutPoisonLiquid);
BUILT_IN_LIQUID(LifeSerumLiquid);
BUILT_IN_LIQUID(UltraStrengthSerumLiquid);
BUILT_IN_LIQUID(MendingSerum);
BUILT_IN_LIQUID(WaterBreathingSerum);
BUILT_IN_LIQUID(PainKillerLiquid);

// ---- Stimulants and sedatives

// The push happens twice a second: once as the kind enters again, once in its own step.
void AdrenalineLiquid::OnEnterLimb(LimbBehaviour& limb) const {
  if (IsAndroid(limb)) return;
  const float intensity = Clamp01(AmountIn(limb, *this) * kAdrenalinePerUnit);
  limb.Numbness = 0;
  if (!IsHead(limb)) return;
  PersonBehaviour& person = *limb.Person;
  person.AdrenalineLevel += intensity;
  person.Consciousness = Max(person.Consciousness, intensity);
  person.ShockLevel = Max(person.ShockLevel - intensity, 0);
  person.PainLevel = Max(person.PainLevel - intensity, 0);
}

void AdrenalineLiquid::OnUpdate(BloodContainer& container) const {
  TemporaryBodyLiquid::OnUpdate(container);
  if (LimbBehaviour* limb = container.OwningLimb()) OnEnterLimb(*limb);
}

// Twice a second as well.
void PainKillerLiquid::OnEnterLimb(LimbBehaviour& limb) const {
  if (IsAndroid(limb)) return;
  limb.Numbness += kPainKillerNumbness;
  if (!limb.IsConnectedToRoot()) return;
  PersonBehaviour& person = *limb.Person;
  person.ShockLevel *= kPainRelief;
  person.PainLevel *= kPainRelief;
  person.SeizureTime *= kSeizureRelief;

  const float amount = AmountIn(limb, *this);
  if (amount <= kStillingDose) return;
  limb.InfluenceMotorSpeed(0, 0.5f);
  person.Wince(Random::Value() * kMaxStillingWince);
  if (amount <= kOverdose) return;
  limb.SkinMaterialHandler->SetAcidProgress(limb.SkinMaterialHandler->AcidProgress() + kOverdoseBurn);
  limb.Damage(limb.Health * 0.5f + kOverdoseHarm);
}

void PainKillerLiquid::OnUpdate(BloodContainer& container) const {
  TemporaryBodyLiquid::OnUpdate(container);
  if (LimbBehaviour* limb = container.OwningLimb()) OnEnterLimb(*limb);
}

void KnockoutPoisonLiquid::OnUpdate(BloodContainer& container) const {
  TemporaryBodyLiquid::OnUpdate(container);
  LimbBehaviour* limb = FleshOf(container);
  if (!limb) return;
  const float strength = Clamp01(AmountIn(*limb, *this) * kKnockoutPerUnit);
  limb->Numbness = Max(limb->Numbness, strength);
  if (IsHead(*limb)) limb->Person->Consciousness = Min(limb->Person->Consciousness, 1 - strength);
}

// ---- Poisons

void BoneEatingLiquid::OnUpdate(BloodContainer& container) const {
  TemporaryBodyLiquid::OnUpdate(container);
  LimbBehaviour* limb = FleshOf(container);
  if (limb && Utils::Chance(Clamp01(AmountIn(*limb, *this) * kBoneEatingPerUnit))) limb->BreakBone();
}

void FreezePoisonLiquid::OnUpdate(BloodContainer& container) const {
  TemporaryBodyLiquid::OnUpdate(container);
  LimbBehaviour* limb = FleshOf(container);
  if (limb && Utils::Chance(Clamp01(AmountIn(*limb, *this) * kJointLockPerUnit))) limb->Frozen = true;
}

// Androids die of it too.
void InstantDeathPoisonLiquid::OnUpdate(BloodContainer& container) const {
  TemporaryBodyLiquid::OnUpdate(container);
  LimbBehaviour* limb = container.OwningLimb();
  if (!limb) return;
  limb->Health = 0;
  limb->CirculationBehaviour->IsPump = false;
}

// ---- Serums

void CoagulationLiquid::OnUpdate(BloodContainer& container) const {
  TemporaryBodyLiquid::OnUpdate(container);
  if (LimbBehaviour* limb = FleshOf(container)) limb->CirculationBehaviour->HealBleeding();
}

// It enters again every second, and each time starts another set of routines, so the longer it stays the
// faster burns, wounds, rot and acid fade.
void LifeSerumLiquid::OnEnterLimb(LimbBehaviour& limb) const {
  if (IsAndroid(limb)) return;
  PersonBehaviour& person = *limb.Person;
  if (limb.HasBrain) {
    person.Braindead = false;
    person.BrainDamaged = false;
    person.BrainDamagedTime = 0;
    person.SeizureTime = 0;
  }

  CirculationBehaviour& circulation = *limb.CirculationBehaviour;
  limb.HealBone();
  limb.Numbness = 0;
  limb.Health = limb.InitialHealth;
  circulation.HealBleeding();
  circulation.IsPump = circulation.WasInitiallyPumping;
  circulation.BloodFlow = 1;
  Refill(limb, Max(0, CirculationBehaviour::ActualBloodLimit - circulation.GetAmountOfBlood()));
  limb.BruiseCount = 0;
  circulation.StabWoundCount = 0;
  circulation.GunshotWoundCount = 0;
  if (IsHead(limb)) Revive(person);

  circulation.StartRoutine(HealBurns(&limb, *this));
  circulation.StartRoutine(HealWounds(&limb, *this));
  circulation.StartRoutine(HealRot(&limb, *this));
  circulation.StartRoutine(HealAcid(&limb, *this));
  limb.LungsPunctured = false;
}

void MendingSerum::OnEnterLimb(LimbBehaviour& limb) const {
  if (IsAndroid(limb)) return;
  if (limb.HasBrain) {
    limb.Person->Braindead = false;
    if (Utils::Chance(kBrainMendingChance)) limb.Person->BrainDamaged = false;
  }
  CirculationBehaviour& circulation = *limb.CirculationBehaviour;
  limb.Health = limb.InitialHealth;
  circulation.BleedingRate *= kMendingShare;
  circulation.InternalBleedingIntensity *= kMendingShare;
  limb.SkinMaterialHandler->SetRottenProgress(limb.SkinMaterialHandler->RottenProgress() * kMendingShare);
  limb.LungsPunctured = false;
  limb.HealBone();
}

// Every second that it stays it adds as much again, without a limit.
void UltraStrengthSerumLiquid::OnEnterLimb(LimbBehaviour& limb) const {
  if (IsAndroid(limb)) return;
  limb.RegenerationSpeed += kStrengthRegeneration;
  limb.ImpactPainMultiplier *= kStrengthToughening;
  limb.Health = limb.InitialHealth + kStrengthHealth;
  limb.InitialHealth += kStrengthHealth;
  limb.Vitality *= kStrengthToughening;
  limb.BreakingThreshold += kStrengthBreakingThreshold;
  limb.BaseStrength = Min(limb.BaseStrength + kStrengthMuscle, kMostStrength);
  limb.ShotDamageMultiplier *= kStrengthToughening;
  limb.CirculationBehaviour->HealBleeding();
  limb.Wince(kStrengthWince);
}

void WaterBreathingSerum::OnUpdate(BloodContainer& container) const {
  LimbBehaviour* limb = FleshOf(container);
  if (limb && IsHead(*limb)) limb->Person->OxygenLevel = 1;
}

// Once, as it enters: it never wears off.
void ZombiePoisonLiquid::OnEnterLimb(LimbBehaviour& limb) const {
  if (IsAndroid(limb)) return;
  limb.IsZombie = true;
  limb.Health = limb.InitialHealth;
  limb.Numbness = 0;

  CirculationBehaviour& circulation = *limb.CirculationBehaviour;
  const float blood = circulation.GetAmountOfBlood();
  if (blood < kLeastBloodToRise) Refill(limb, CirculationBehaviour::ActualBloodLimit - blood);
  circulation.BloodFlow = 1;
  circulation.HealBleeding();
  circulation.BleedingRate = 0;
  circulation.IsPump = circulation.WasInitiallyPumping;

  if (!IsHead(limb)) return;
  limb.Person->Braindead = false;
  limb.Person->BrainDamaged = false;
  Revive(*limb.Person);
}

}  // namespace game
