// What heat, cold, charge, lack of air, internal bleeding and acceleration do to a limb. Rates and chances
// are per physics step unless they say otherwise.

#include "bodies/circulation/circulation_behaviour.h"
#include "bodies/limb/g_force_measure.h"
#include "bodies/limb/limb_behaviour.h"
#include "bodies/person/person_behaviour.h"
#include "bodies/skin/skin_material_handler.h"
#include "core/physical/physical_behaviour.h"
#include "core/utils/temperature.h"
#include "engine/physics/rigidbody.h"
#include "frontend/settings/preferences.h"

namespace game {
namespace {

constexpr float kNeighbourChargeRate = 0.89f;
constexpr float kNeighbourHeatRate = 0.01f;
/// The core warms from outside more slowly than it cools.
constexpr float kCoreWarmingShare = 0.3f;
/// Degrees that the core may be off before it does harm.
constexpr float kCoreTolerance = 3;
constexpr float kBoilingTemperature = 100;
constexpr float kHeatDamage = 0.0015f;
constexpr float kHeatstrokePain = 20;
constexpr float kFrostDamage = 0.05f;
constexpr float kFrostbiteRate = 0.0005f;

constexpr float kBodyHeatRate = 0.05f;
constexpr float kBodyCoolingRate = 0.025f;
constexpr float kFrozenBodyHeatShare = 0.03f;

constexpr float kDamagePerCharge = 0.01f;
constexpr float kShortCircuitWetness = 0.25f;
constexpr float kShortCircuitCharge = 0.5f;

// Per second.
constexpr float kFireSkinLoss = 0.01f;
constexpr float kFireDamage = 0.5f;
constexpr float kZombieFireDamage = 0.005f;
constexpr float kBurnHealing = 0.001f;
constexpr float kSuffocationDamage = 4;
constexpr float kDrowningPain = 0.9f;

// Levels of oxygen.
constexpr float kGaspingOxygen = 0.9f;
constexpr float kBrainDamagingOxygen = 0.25f;
constexpr float kSuffocatingOxygen = 0.05f;

// Intensities of internal bleeding.
constexpr float kHarmfulBleeding = 0.2f;
constexpr float kBrainDamagingBleeding = 0.5f;
constexpr float kStrokeBleeding = 5;

constexpr float kBrainDamageChance = 0.001f;
/// With less than half of the head's health left, motors are slowed by this share.
constexpr float kLimpness = 0.3f;
constexpr float kSquaredAccelerationPerDamage = 250;

}  // namespace

// Pulls charge and heat across each joint that still holds. Links that are empty, that lead to a
// disintegrated limb or that are no longer joined are skipped, so a severed part stops sharing
// with the body.
void LimbBehaviour::ExchangeWithNeighbours() {
  for (Ref<LimbBehaviour> link : ConnectedLimbs) {
    const LimbBehaviour* neighbour = link.Get();
    if (!neighbour || neighbour->PhysicalBehaviour->isDisintegrated || !IsJoinedTo(*neighbour)) continue;
    Utils::TransferEnergyFixedRate(*neighbour->PhysicalBehaviour, *PhysicalBehaviour, kNeighbourChargeRate);
    Utils::AverageTemperature(neighbour->PhysicalBehaviour, PhysicalBehaviour, kNeighbourHeatRate);
  }
}

void LimbBehaviour::ExchangeCoreHeat() {
  const float skin = PhysicalBehaviour->Temperature;
  // Both temperatures are read before either is written. If the core were blended with the new
  // skin value instead, part of its own heat would come straight back to it. Skin warmer than the
  // core passes heat inwards at 0.3 of the rate used when the core is cooling.
  const float core = InternalTemperature;
  PhysicalBehaviour->Temperature = Lerp(skin, core, InternalToExternalTempTransferRate);
  InternalTemperature =
      Lerp(core, skin, ExternalToInternalTempTransferRate * (skin > core ? kCoreWarmingShare : 1));
}

void LimbBehaviour::ProduceBodyHeat() {
  // Without circulation a limb makes no heat and only drifts with its surroundings.
  if (!CirculationBehaviour->HasCirculation()) return;
  float rate = InternalTemperature <= BodyTemperature ? kBodyHeatRate : kBodyCoolingRate;
  // A frozen surface cuts the rate from 0.05 to 0.0015, before BodyHeatProductionFactor, so a
  // frozen limb barely rewarms itself.
  if (PhysicalBehaviour->Temperature < FreezingTemperature) rate *= kFrozenBodyHeatShare;
  InternalTemperature = Lerp(InternalTemperature, BodyTemperature, rate * BodyHeatProductionFactor);
}

void LimbBehaviour::StepCoreTemperature() {
  // Harm comes in two layers. A core 3 degrees or more off target causes small random numbness and
  // damage. The steady harm further down starts at the same 3 degrees on the cold side, but on the
  // hot side it waits for DiscomfortingHeatTemperature.
  if (std::abs(InternalTemperature - BodyTemperature) >= kCoreTolerance) {
    Numbness += Random::Range(0, 0.001f);
    Damage(Random::Range(0, 0.005f));
  }
  if (InternalTemperature < DiscomfortingHeatTemperature &&
      InternalTemperature > BodyTemperature - kCoreTolerance)
    return;

  if (InternalTemperature >= kBoilingTemperature) CirculationBehaviour->HealBleeding();
  if (HasBrain && !IsParalysed()) {
    const bool overheated = InternalTemperature > BodyTemperature;
    // Multiplied in each step, so the loss compounds: after 1000 steps heat alone leaves about
    // 0.61 of consciousness and cold about 0.37. Only heat adds pain.
    Person->Consciousness *= overheated ? 0.9995f : 0.999f;
    if (overheated) Person->AddPain(kHeatstrokePain);
  }
  Damage(kHeatDamage);
}

void LimbBehaviour::StepSurfaceInjuries() {
  game::PhysicalBehaviour& body = *PhysicalBehaviour;
  // The charge is read and not used up here, so it hurts again in each step that it lasts: a
  // charge of 5 costs 0.05 each time.
  if (body.Charge() > 0 && !IsZombie) Damage(body.Charge() * kDamagePerCharge);

  const float overheat = body.Temperature - body.Properties->BurningTemperatureThreshold;
  if (overheat > 0) {
    Wince(0.1f);
    // Grows with the excess over the material's threshold: 50 degrees too hot gives 0.05 + 0.0015
    // = 0.0515 per step.
    Damage(overheat / 1000 + kHeatDamage);
  } else if (body.Temperature < FreezingTemperature) {
    // Frostbite eats about half of the skin, a little more or less on each limb.
    game::SkinMaterialHandler& skin = *SkinMaterialHandler;
    // From intact skin the limit near 0.5 is reached after about 1000 steps. The damage below goes
    // on after that.
    if (skin.AcidProgress() < 0.5f + randomOffset / 90000)
      skin.SetAcidProgress(skin.AcidProgress() + kFrostbiteRate);
    Damage(kFrostDamage);
  }

  // Comes after the charge damage above, so the added half unit begins to hurt in the next step.
  if (IsAndroid && body.Wetness > kShortCircuitWetness) body.SetCharge(body.Charge() + kShortCircuitCharge);
}

void LimbBehaviour::StepBurning() {
  game::PhysicalBehaviour& body = *PhysicalBehaviour;
  // A burnt limb that is no longer considered alive neither loses more skin here nor heals its
  // burns.
  if ((!body.OnFire() && body.BurnProgress <= 0) || !IsConsideredAlive()) return;

  if (body.OnFire()) {
    SkinMaterialHandler->SetAcidProgress(SkinMaterialHandler->AcidProgress() + Time::kStep * kFireSkinLoss);
    body.BurnProgress += Time::kStep * kFireSkinLoss;
    // Taken straight from Health and not through Damage. Half a unit is lost per second of fire, a
    // hundredth of that for a zombie.
    Health -= Time::kStep * (IsZombie ? kZombieFireDamage : kFireDamage);
    if (!IsZombie && FeelsPain()) {
      InterruptAnimation();
      Person->AddPain(body.BurnIntensity * Time::kStep);
    }
  }
  // Healing also runs while the limb is on fire. At a speed of 1 it takes back 0.001 per second
  // against the 0.01 that fire adds.
  if (UserPreferenceManager::Current().AutoHealWounds && RegenerateBurnProgressSpeed > 0)
    body.BurnProgress = Max(body.BurnProgress - Time::kStep * RegenerateBurnProgressSpeed * kBurnHealing, 0);
}

void LimbBehaviour::StepBrain() {
  PersonBehaviour& person = *Person;
  // Changes the whole person and does not test HasBrain, so running this for several limbs would
  // drain the oxygen several times per step. Without enough flow, a level of 1 is gone in one
  // second.
  if (CirculationBehaviour->BloodFlow < kLeastLivingFlow) person.OxygenLevel -= Time::kStep;
  if (Health < 0.5f * InitialHealth)
    for (Ref<LimbBehaviour> limb : person.Limbs)
      if (limb->IsConnectedToRoot()) limb->InfluenceMotorSpeed(0, kLimpness);

  if (IsZombie) {
    person.BrainDamaged = false;
  } else if (!IsAndroid && UserPreferenceManager::Current().BrainDamage) {
    const bool starved = CirculationBehaviour->InternalBleedingIntensity > kBrainDamagingBleeding ||
                         person.OxygenLevel <= kBrainDamagingOxygen;
    // Rolled again in each step while either cause lasts, which gives an average of 1000 steps
    // until the damage. Apart from the zombie branch, nothing here takes the flag back.
    if (starved && Random::Value() < kBrainDamageChance) person.BrainDamaged = true;
  }
}

void LimbBehaviour::StepInternalBleeding() {
  const float bleeding = CirculationBehaviour->InternalBleedingIntensity;
  if (bleeding <= kHarmfulBleeding || IsZombie || IsAndroid) return;
  PersonBehaviour& person = *Person;

  switch (RoughClassification) {
    case BodyPart::Legs:
    case BodyPart::Arms:
      Numbness += 0.2f * bleeding;
      Damage(0.001f * bleeding);
      break;
    case BodyPart::Torso: Damage(0.0015f * bleeding); break;
    case BodyPart::Head:
      // A stroke needs an intensity above 5, since the random value does not exceed 1. At 10 the
      // ratio is 0.5, so about half of the steps deal 10 * 20 = 200; the others deal 0.004.
      Damage(bleeding * (Random::Value() > kStrokeBleeding / bleeding ? 20 : 0.0004f));
      person.OxygenLevel -= 0.0001f * bleeding;
      person.Consciousness -= 0.0001f * bleeding;
      break;
  }

  // The person feels the rest only through a limb that is still attached.
  if (!IsConnectedToRoot()) return;
  if (Random::Value() < 0.0001f) person.Consciousness -= 0.001f * bleeding;
  if (Random::Value() < 0.01f) person.Wince(Random::Value() * bleeding * 60);
}

void LimbBehaviour::HandleDrowning() {
  if (IsAndroid || !IsConnectedToRoot()) return;
  PersonBehaviour& person = *Person;
  const float seconds = Time::Delta();
  // Reaches every attached limb that runs this, not just the head. Only the submerged limb with
  // the brain goes on to use up oxygen.
  if (person.OxygenLevel < kSuffocatingOxygen) Damage(seconds * kSuffocationDamage);
  if (!HasBrain || PhysicalBehaviour->Wetness < kDrowningWetness) return;

  // With a DrownTimeInSeconds of 10, a level of 1 falls to 0.9 after one second, when pain and
  // fainting begin, and to 0.05 after 9.5 seconds, if nothing restores it.
  person.OxygenLevel -= seconds / DrownTimeInSeconds;
  if (person.OxygenLevel < kGaspingOxygen) {
    person.Consciousness -= 0.5f * seconds / DrownTimeInSeconds;
    person.AddPain(kDrowningPain * seconds);
  }
}

void LimbBehaviour::StepAccelerationInjury() {
  // A passout threshold of zero or less turns off the damage as well as the fainting.
  if (ImmuneToDamage || SpeciesIdentity != Species::Human || GForcePassoutThreshold <= 0 ||
      !rigidbody->IsDynamic())
    return;
  const float squared = LengthSquared(gforce->SustainedAcceleration());
  if (HasBrain && squared > Square(GForcePassoutThreshold)) Person->Consciousness *= 0.5f;
  // Squares are compared, which spares the root, and the harm grows with the square too: an
  // acceleration of 50 gives 2500 / 250 = 10 per step.
  if (squared > Square(GForceDamageThreshold)) Damage(squared / kSquaredAccelerationPerDamage);
}

}  // namespace game
