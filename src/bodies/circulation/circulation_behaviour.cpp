/*
 * Runs the blood of one limb in physics steps. A beating heart sets its flow to how full it is;
 * flow then passes down PushesTo, while the liquid itself spreads between joined neighbours in
 * either direction. Bleeding drains the limb faster the stronger the flow, and a limb that is
 * still attached slowly regrows its own blood. The order within a step matters: arrest is decided
 * before pumping, and flow is clamped before it is handed on. Wounds raise the bleeding rates from
 * outside the step.
 */
#include "bodies/circulation/circulation_behaviour.h"

#include <algorithm>

#include "bodies/limb/limb_behaviour.h"
#include "bodies/liquids/kinds/laboratory.h"
#include "bodies/person/person_behaviour.h"
#include "core/messages.h"
#include "core/physical/physical_behaviour.h"
#include "core/physical/stabbing.h"
#include "core/utils/random.h"
#include "engine/reflect/describe.h"
#include "frontend/stats/stat_manager.h"
#include "weapons/ballistics/shot.h"

namespace game {
namespace {

// The heart. Chances are per physics step.
constexpr float kHypothermiaDrop = 9;  // degrees below body temperature
constexpr float kArrestChance = 0.001f;
constexpr float kDangerousCharge = 0.5f;
constexpr float kShockArrestChance = 0.005f;
constexpr float kShockArrestChancePerCharge = 1 / 500.f;
constexpr float kRestartChance = 0.001f;
constexpr float kMaxFlowToRestart = 0.1f;
constexpr float kFlowFadeTime = 20;  // seconds
/// The share of the difference in flow that a limb makes up in one step.
constexpr float kFlowSpread = 0.5f;

// Beats per minute.
constexpr float kRestingRate = 70;
constexpr float kUnconsciousSlowing = 22;
constexpr float kStressRate = 95;
constexpr float kMaxSeizureRate = 30;
constexpr float kRateNoise = 10;
constexpr float kRateNoisePeriod = 7;  // seconds

// Losing blood
constexpr float kMinBleedingRate = 0.05f;
/// Wounds that bleed at this rate or more stay open.
constexpr float kOpenWoundRate = 1;
constexpr float kClottingPerSecond = 0.05f;
constexpr float kInternalHealingPerSecond = 0.1f;
constexpr float kBleedingPerStabDepth = 4;
constexpr float kBoilingBurnProgress = 0.8f;
constexpr float kMinBurnDrain = 0.02f;  // units per step
constexpr float kMaxBurnDrain = 0.1f;

constexpr float kDiffusionPerSecond = 1.5f;
constexpr float kRegenerationLimit = 0.8f;
constexpr float kMinHealthToRegenerate = 0.1f;

/// Units per second for each unit of bleeding rate: a beating heart triples it.
float BloodLossAt(float flow) { return 0.15f / (60 - 40 * Clamp01(flow)); }

}  // namespace

COMPONENT(CirculationBehaviour) {
  type.Runtime(FIELDS(Limb, Source, BleedingParticles));
  type.Authored(FIELDS(PushesTo));
  type.Saved(FIELDS(IsPump, BloodLossRateMultiplier, BleedingRate, IsDisconnected, WasInitiallyPumping,
                    BloodFlow, BloodRegenerationPerSecond));
  type.Saved(FIELDS(BleedingPointCount, StabWoundCount, GunshotWoundCount, InternalBleedingIntensity,
                    ImmuneToDamage, NewlySpawned, ArtificialHeartbeat));
  type.Operations(METHODS(HealBleeding));
  type.Receives<msg::Shot>(&CirculationBehaviour::Shot);
  type.Receives<msg::ExitShot>(&CirculationBehaviour::ExitShot);
  type.Receives<msg::Stabbed>(&CirculationBehaviour::Stabbed);
  type.Receives<msg::Unstabbed>(&CirculationBehaviour::Unstabbed);
  type.Receives<msg::OnImpactCreated>(&CirculationBehaviour::OnImpactCreated);
}

void CirculationBehaviour::OnCreate() {
  NewlySpawned = true;
  WasInitiallyPumping = IsPump;
  BloodFlow = 1;
  for (Ref<CirculationBehaviour> fed : PushesTo)
    if (fed) fed->Source = this;
}

void CirculationBehaviour::OnFirstFrame() {
  const auto isTritium = [](const SerialisableDistribution& saved) {
    return saved.LiquidID == Chemistry::Tritium::ID && saved.Amount > 0;
  };
  // A human that already holds tritium when it starts cannot earn the achievement by taking in
  // more.
  mayBecomeGlowingHuman =
      Limb->SpeciesIdentity == Species::Human &&
      std::none_of(SerialisableDistributions.begin(), SerialisableDistributions.end(), isTritium);

  // Clearing the saved flag as it is read makes sure that the first unit of blood is added only
  // once.
  if (std::exchange(NewlySpawned, false)) AddLiquid(Limb->GetOriginalBloodType(), ActualBloodLimit);
  if (!Limb->PhysicalBehaviour->isDisintegrated) CreateDismembermentBloodParticle();
}

void CirculationBehaviour::OnPhysicsStep() {
  const LimbBehaviour& limb = *Limb;
  cachedHeartRate.reset();
  RiskCardiacArrest(limb);
  Pump(limb);
  Bleed(*limb.PhysicalBehaviour);
  // An overfilled heart sets its flow to its fill, which can be above 1.
  BloodFlow = Clamp01(BloodFlow);
  InternalBleedingIntensity = Max(0, InternalBleedingIntensity - kInternalHealingPerSecond * Time::kStep);
  Diffuse(limb);
  PushFlow();
  // Repeated in each step, but OpenStump uses up the stored stump the first time and returns at
  // once after that.
  if (IsDisconnected)
    OpenStump();
  else
    Regenerate(limb);
}

void CirculationBehaviour::OnLiquidEnter(const Liquid& type) {
  BloodContainer::OnLiquidEnter(type);
  if (Limb) type.OnEnterLimb(*Limb);
  if (mayBecomeGlowingHuman && dynamic_cast<const Chemistry::Tritium*>(&type) && Limb &&
      Limb->SpeciesIdentity == Species::Human)
    StatManager::UnlockAchievement("GLOWING_HUMAN");
}

LimbBehaviour* CirculationBehaviour::OwningLimb() const { return Limb.Get(); }

bool CirculationBehaviour::IsConnectedToMainBody() const {
  return Limb && Limb->NodeBehaviour ? Limb->IsConnectedToRoot() : HasBloodFlow();
}

bool CirculationBehaviour::IsJoinedTo(const CirculationBehaviour& other) const {
  return Limb->IsJoinedTo(*other.Limb);
}

float CirculationBehaviour::GetAmountOfBlood() const { return GetAmount(Limb->GetOriginalBloodType()); }

// ---- The heart

void CirculationBehaviour::RiskCardiacArrest(const LimbBehaviour& limb) {
  if (!IsPump) return;
  const bool isChilled = limb.InternalTemperature <= limb.BodyTemperature - kHypothermiaDrop;
  const bool isSeizing = limb.IsConnectedToRoot() && limb.Person->SeizureTime > 0;
  // Two separate rolls, so a heart that is both chilled and seizing runs nearly twice the risk.
  if (isChilled && Utils::Chance(kArrestChance)) IsPump = false;
  if (isSeizing && Utils::Chance(kArrestChance)) IsPump = false;
}

void CirculationBehaviour::Pump(const LimbBehaviour& limb) {
  if (IsPump) {
    const float charge = limb.PhysicalBehaviour->Charge();
    if (charge > kDangerousCharge && Utils::Chance(kShockArrestChance + charge * kShockArrestChancePerCharge))
      IsPump = false;
  } else if (WasInitiallyPumping && BloodFlow < kMaxFlowToRestart) {
    // A restart needs a noticeable charge at this very moment, and a flow below 0.1. With nothing
    // feeding the limb, the flow takes 18 s to fade there from 1.
    IsPump = limb.PhysicalBehaviour->Charge() > PhysicalBehaviour::kNoticeableCharge &&
             Utils::Chance(kRestartChance);
  }

  const bool isBeating = IsPump && limb.IsConnectedToRoot() && !limb.Person->Braindead;
  const float fill = TotalLiquidAmount();
  // Capping the fade at the fill makes a drained limb lose its flow even while its source keeps
  // pushing.
  BloodFlow = isBeating ? fill : Clamp(BloodFlow - Time::kStep / kFlowFadeTime, 0, fill);
}

void CirculationBehaviour::PushFlow() {
  for (Ref<CirculationBehaviour> next : PushesTo) {
    CirculationBehaviour* fed = next.Get();
    // Flow only runs downhill: a fed limb at 0.2 below one at 1 rises to 0.6, and in the next step
    // to about 0.8 if it is full enough.
    if (!fed || fed->BloodFlow >= BloodFlow || fed->IsDisconnected) continue;
    if (!fed->Limb->PhysicalBehaviour->isDisintegrated && IsJoinedTo(*fed))
      fed->BloodFlow += (BloodFlow - fed->BloodFlow) * kFlowSpread;
  }
}

float CirculationBehaviour::GetHeartRate() {
  if (!IsPump || !Limb->IsConsideredAlive()) return ArtificialHeartbeat;
  // Kept until the next physics step clears it, so that callers in between get the same value.
  if (cachedHeartRate) return *cachedHeartRate;

  float consciousness = 0, stress = 0, oxygen = 0, seizure = 0;
  if (Limb->IsConnectedToRoot()) {
    const PersonBehaviour& person = *Limb->Person;
    consciousness = Clamp01(person.Consciousness);
    stress = Min(Clamp01(person.ShockLevel) + Clamp01(person.PainLevel) + Clamp01(person.AdrenalineLevel), 1);
    oxygen = Clamp01(person.OxygenLevel);
    seizure = Clamp(0.5f * person.SeizureTime, 0, kMaxSeizureRate);
  }
  // Awake and full gives 70, unconscious 48, and full stress adds 95 below. The sum is then scaled
  // by flow and oxygen: an unconscious person with full flow and oxygen 0.5 gets 48 * 0.75 = 36
  // before stress, seizure and noise.
  const float calm =
      Clamp01(TotalLiquidAmount()) * (kRestingRate - kUnconsciousSlowing * (1 - consciousness));
  const float noise = kRateNoise * PerlinNoise(Time::Now() / kRateNoisePeriod, Limb->randomOffset);
  const float vigour = Clamp01(BloodFlow) * Lerp(0.5f, 1, oxygen);
  cachedHeartRate = Max(ArtificialHeartbeat, vigour * (calm + kStressRate * stress + seizure + noise));
  return *cachedHeartRate;
}

// ---- Losing, sharing and regrowing blood

void CirculationBehaviour::Bleed(const PhysicalBehaviour& body) {
  const bool isThawed = body.Temperature > 0;
  if (BleedingRate > kMinBleedingRate && isThawed) {
    // A rate of 0.5 clots down to 0.05 in 9 s. Wounds add up, though: two of 0.5 make 1, which is
    // at the limit and no longer closes.
    if (BleedingRate < kOpenWoundRate) BleedingRate -= kClottingPerSecond * Time::kStep;
    // At full flow a rate of 4 costs 4 * 0.0075 = 0.03 units per second.
    Drain(BleedingRate * BloodLossAt(BloodFlow) * Time::kStep);
  }
  // The rate is raised to a floor rather than added to, because this runs in every step while the
  // blade is in. A depth of 0.25 already gives 1, which keeps the wound open.
  for (const auto& stab : body.victimPenetrations)
    if (stab->Active && stab->Stabber && stab->Stabber->StabCausesWound)
      BleedingRate = Max(BleedingRate, kBleedingPerStabDepth * stab->GetCurrentDepth());
  // These amounts are per step, so the step time is left out: a burn progress of 0.9 drains 0.06,
  // and at 1 a full limb is empty in ten steps if nothing flows in.
  if (body.BurnProgress > kBoilingBurnProgress && isThawed)
    Drain(Lerp(kMinBurnDrain, kMaxBurnDrain, InverseLerp(kBoilingBurnProgress, 1, body.BurnProgress)));
}

void CirculationBehaviour::Diffuse(const LimbBehaviour& limb) {
  // A copy, because what enters a neighbour may tear it off.
  SmallVector<Ref<LimbBehaviour>, 8> neighbours;
  neighbours.assign(limb.ConnectedLimbs.data(), limb.ConnectedLimbs.data() + limb.ConnectedLimbs.size());
  // Whoever comes first gets the most, so they take turns.
  if (diffusesBackwards) std::reverse(neighbours.begin(), neighbours.end());
  diffusesBackwards = !diffusesBackwards;

  for (Ref<LimbBehaviour> neighbour : neighbours) {
    const LimbBehaviour* other = neighbour.Get();
    if (!other || other == &limb) continue;
    CirculationBehaviour& target = *other->CirculationBehaviour;
    // Equally full neighbours are not skipped, so an injected liquid can still spread between two
    // full limbs.
    if (target.TotalLiquidAmount() > TotalLiquidAmount() || other->PhysicalBehaviour->isDisintegrated)
      continue;
    if (limb.IsJoinedTo(*other)) TransferTo(kDiffusionPerSecond * Time::kStep, target);
  }
}

void CirculationBehaviour::Regenerate(const LimbBehaviour& limb) {
  if (BleedingRate >= kOpenWoundRate || limb.Health <= kMinHealthToRegenerate) return;
  const Liquid* blood = limb.GetOriginalBloodType();
  // Only the limb's own kind of blood counts, so other liquids do not hold back the regrowth. At
  // the default 0.0025 per second it takes 320 s to get from 0 to 0.8, where it stops.
  if (GetAmount(blood) < kRegenerationLimit) AddLiquid(blood, BloodRegenerationPerSecond * Time::kStep);
}

}  // namespace game
