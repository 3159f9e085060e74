/*
 * Works out once, at creation, what sits at the two ends of a hose, then moves liquid and pressure
 * between them and serves the machines from those stored references. `Created` has to come first,
 * because the flags it sets decide what the physics step, the frame and the destruction do. The
 * physics step writes `flow` and `color`, which drawing hands on to the line renderer. Being
 * joined to a bypass machine is counted on that machine at creation and taken back at destruction.
 */
#include "bodies/liquids/conduits/blood_wire.h"

#include <stdexcept>

#include "bodies/circulation/circulation_behaviour.h"
#include "bodies/limb/limb_behaviour.h"
#include "bodies/medical/cardiopulmonary_bypass.h"
#include "bodies/medical/heart_monitor.h"
#include "bodies/person/person_behaviour.h"
#include "core/physical/physical_behaviour.h"
#include "engine/reflect/describe.h"
#include "engine/render/shapes/line_renderer.h"
#include "engine/render/text/world_text.h"

namespace game {
namespace {

/// Of the way to nothing, in every physics step.
constexpr float kFade = 0.1f;
/// How long a bypass machine shows why it will not take a conduit, in seconds.
constexpr float kRefusalTime = 3;
/// The share of the machine's intensity that the oxygen level is kept at.
constexpr float kBypassOxygen = 0.5f;

constexpr Color kOpaqueBlack{0, 0, 0, 1};
constexpr Color kInertColour{1, 0, 1, 1};

const Symbol kFlow("_Flow");
const Symbol kBloodColor("_BloodColor");

// False for an end without a circulation and for a circulation whose limb has gone, so callers
// need no null checks of their own.
bool IsOrganic(const CirculationBehaviour* limb) { return limb && limb->Limb && !limb->Limb->IsAndroid; }

// A negative rate would push the two sides away from their mean instead of towards it. Zero passes
// and changes nothing.
void CheckRate(float rate) {
  if (rate < 0) throw std::invalid_argument("Rate can't be negative");
}

}  // namespace

COMPONENT(BloodWireBehaviour) {
  type.Runtime(FIELDS(limbA, limbB, containerA, containerB, flow, color, cardiopulmonaryBypass, heartMonitor,
                      heartLimb, AreBothLimbs, IsHeartRateWire, IsCardiopulmonaryBypassWire));
  type.Runtime(GETTERS(CanTransferBlood));
}

// Asked in every step, since a holder can disappear after `Created` has found it.
bool BloodWireBehaviour::CanTransferBlood() const {
  return containerA && containerB && containerA->AllowsTransfer() && containerB->AllowsTransfer();
}

// ---- Set-up

void BloodWireBehaviour::Created() {
  color = colors::kClear;
  // Has to be known before `ResolveEnds`, which follows both bodies without checking them.
  inert = !physicalBehaviour || !otherPhysicalBehaviour || physicalBehaviour == otherPhysicalBehaviour;
  if (!inert) {
    ResolveEnds();
    ConnectBypass();
  }
  lineRenderer->values.SetFloat(kFlow, 0);
  lineRenderer->values.SetColor(kBloodColor, inert ? kInertColour : kOpaqueBlack);
}

void BloodWireBehaviour::ResolveEnds() {
  GameObject* const a = physicalBehaviour->object;
  GameObject* const b = otherPhysicalBehaviour->object;
  containerA = a->GetComponent<BloodContainer>();
  containerB = b->GetComponent<BloodContainer>();
  limbA = a->GetComponent<CirculationBehaviour>();
  limbB = b->GetComponent<CirculationBehaviour>();
  heartMonitor = a->GetComponent<HeartMonitorBehaviour>();
  // End A wins when both ends carry a monitor; the bypass machine below is chosen in the same way.
  if (!heartMonitor) heartMonitor = b->GetComponent<HeartMonitorBehaviour>();
  cardiopulmonaryBypass = a->GetComponent<CardiopulmonaryBypassMachineBehaviour>();
  if (!cardiopulmonaryBypass)
    cardiopulmonaryBypass = b->GetComponent<CardiopulmonaryBypassMachineBehaviour>();

  IsHeartRateWire = static_cast<bool>(heartMonitor);
  // `BypassLimb` reads `limbA` and `limbB`, so both must be set by now.
  const CirculationBehaviour* const limb = BypassLimb();
  IsCardiopulmonaryBypassWire = cardiopulmonaryBypass && IsOrganic(limb) && limb->WasInitiallyPumping;

  // With no organic limb at either end the flag is taken back, and then neither the physics step
  // nor `OnDestroy` touches the monitor's `IsConnected`.
  if (IsHeartRateWire) {
    if (IsOrganic(limbA.Get()))
      heartLimb = limbA;
    else if (IsOrganic(limbB.Get()))
      heartLimb = limbB;
    else
      IsHeartRateWire = false;
  }
  AreBothLimbs = IsOrganic(limbA.Get()) && IsOrganic(limbB.Get());
}

void BloodWireBehaviour::ConnectBypass() {
  CardiopulmonaryBypassMachineBehaviour* const machine = cardiopulmonaryBypass.Get();
  if (!machine) return;
  if (IsCardiopulmonaryBypassWire) {
    machine->PlayValidSound();
    // Matched by the decrement in `OnDestroy`, which depends on the same flag; changing the flag
    // in between would leave the count wrong.
    ++machine->ValidConnectionCount;
    machine->UpdateStatusText();
    return;
  }

  machine->PlayInvalidSound();
  const CirculationBehaviour* const limb = BypassLimb();
  // The null tests come first because the later ones follow `Limb`. What is left for the last text
  // is an organic limb that was not pumping at the start.
  const char* const reason = !limb || !limb->Limb    ? "<color=red>INORGANIC</color>"
                             : limb->Limb->IsAndroid ? "<color=red>ARTIFICIAL</color>"
                                                     : "<color=red>NO HEART DETECTED</color>";
  if (machine->StatusText) machine->StatusText->SetText(reason);
  // The machine's own routine, so that it ends with the machine and outlives this conduit.
  machine->CallAfter(kRefusalTime, [machine] { machine->UpdateStatusText(); });
}

CirculationBehaviour* BloodWireBehaviour::BypassLimb() const {
  if (limbA) return limbA.Get();
  return limbB ? limbB.Get() : nullptr;
}

// ---- Every physics step

void BloodWireBehaviour::Tick() {
  if (inert) return;
  const float dt = Time::Delta();
  if (IsHeartRateWire) FeedHeartMonitor();
  // A ceiling for one step: with steps of 0.02 seconds it is 2 * 0.02 = 0.04 units.
  if (CanTransferBlood()) Transfer(*containerA, *containerB, 1, TransferRate * dt);
  // Comes after the transfer, which needs the difference in pressure that this lessens. It also
  // runs when `CanTransferBlood` is false, as pressure has its own permission.
  AveragePressure(dt, containerA.Get(), containerB.Get());

  if (AreBothLimbs && limbA && limbB && limbA->AllowPressureTransfer() && limbB->AllowPressureTransfer()) {
    // Taken before either side changes, so that the sum of the two flows stays the same. Flows of
    // 1 and 0 with a step of 0.02 become 0.99 and 0.01.
    const float mean = (limbA->BloodFlow + limbB->BloodFlow) / 2;
    const float t = Clamp01(dt);
    limbA->BloodFlow += t * (mean - limbA->BloodFlow);
    limbB->BloodFlow += t * (mean - limbB->BloodFlow);
  }

  // Applied in every step, even one that has just moved liquid. A flow of 1 that nothing renews
  // goes to 0.9, then 0.81.
  flow += (0 - flow) * kFade;
  color = color + (colors::kClear - color) * kFade;
}

void BloodWireBehaviour::FeedHeartMonitor() {
  HeartMonitorBehaviour* const monitor = heartMonitor.Get();
  if (!monitor) return;
  // A limb that has been deleted counts as torn away.
  const LimbBehaviour* const limb = heartLimb && heartLimb->Limb ? heartLimb->Limb.Get() : nullptr;
  const bool gone = !limb || !limb->PhysicalBehaviour || limb->PhysicalBehaviour->isDisintegrated ||
                    physicalBehaviour->isDisintegrated;
  monitor->IsConnected = !gone;
  // Set only while connected, so after a loss the monitor keeps the last limb it was given.
  if (!gone) monitor->ConnectedLimb = heartLimb->Limb;
}

void BloodWireBehaviour::Transfer(BloodContainer& a, BloodContainer& b, float direction, float rate) {
  // Equal pressures move nothing. When the liquid leaves `b` the sign of `direction` is turned
  // round, so that `flow` still tells which end it runs to.
  if (a.MeasuredPressure > b.MeasuredPressure)
    TransferLiquid(rate, a, b, direction);
  else if (a.MeasuredPressure < b.MeasuredPressure)
    TransferLiquid(rate, b, a, -direction);
}

void BloodWireBehaviour::TransferLiquid(float rate, BloodContainer& from, BloodContainer& to,
                                        float direction) {
  CheckRate(rate);
  // A holder that allows overflow has the largest float as its upper limit, so in practice only
  // the source's lower limit stops the flow into it.
  if (from.TotalLiquidAmount() <= from.LowerLimit() || to.TotalLiquidAmount() >= to.UpperLimit()) return;
  const float moved = from.TransferTo(rate, to, true);
  // Written as a negation so that a result that is not a number is turned away too.
  if (!(std::abs(moved) > kSmallestFloat)) return;
  from.DeleteEmptyLiquidEntries();
  to.DeleteEmptyLiquidEntries();

  const float t = Min(rate, 1);
  // Competes with the fade in `Tick`. At a rate of 0.04, a steady stream towards B settles where
  // 0.9 * (flow + 0.04 * (1 - flow)) equals flow, at about 0.26, so it does not reach 1.
  flow += t * (direction - flow);
  // If the transfer has emptied `from`, this gives the last colour it had.
  color = color + (from.GetComputedColor() - color) * t;
}

void BloodWireBehaviour::AveragePressure(float rate, BloodContainer* from, BloodContainer* to) {
  if (!from || !to) return;
  CheckRate(rate);
  if (!from->AllowPressureTransfer() || !to->AllowPressureTransfer()) return;
  // At 1 both sides land on the mean; more would carry them past it. Pressures of 1 and 0 at a
  // rate of 0.5 become 0.75 and 0.25.
  const float t = Min(rate, 1);
  const float mean = (from->MeasuredPressure + to->MeasuredPressure) / 2;
  from->MeasuredPressure += t * (mean - from->MeasuredPressure);
  to->MeasuredPressure += t * (mean - to->MeasuredPressure);
}

// ---- Every frame

void BloodWireBehaviour::OnFrame() {
  DistanceJointWireBehaviour::OnFrame();
  if (IsCardiopulmonaryBypassWire) DriveHeart();
}

void BloodWireBehaviour::DriveHeart() {
  CardiopulmonaryBypassMachineBehaviour* const machine = cardiopulmonaryBypass.Get();
  CirculationBehaviour* const limb = BypassLimb();
  if (!machine || !limb) return;
  const float intensity = Clamp01(machine->GetFinalIntensity());
  // Only ever raises the level: at full intensity it is held at 0.5 or above, and a person who has
  // more keeps it.
  if (limb->Limb && limb->Limb->IsConnectedToRoot() && limb->Limb->Person)
    limb->Limb->Person->OxygenLevel = Max(limb->Limb->Person->OxygenLevel, intensity * kBypassOxygen);
  // Assigned outright, unlike the flow below, so an intensity of 0 stops the artificial beat at
  // once.
  limb->ArtificialHeartbeat = intensity * machine->TargetHeartrate;
  limb->BloodFlow = Max(limb->BloodFlow, intensity);
}

void BloodWireBehaviour::OnBeforeDraw() {
  if (!lineRenderer) return;
  lineRenderer->values.SetFloat(kFlow, Clamp(flow, -1, 1));
  // An inert conduit keeps the magenta that it was given.
  if (!inert) lineRenderer->values.SetColor(kBloodColor, color);
}

void BloodWireBehaviour::OnDestroy() {
  DistanceJointWireBehaviour::OnDestroy();
  if (IsHeartRateWire && heartMonitor) heartMonitor->IsConnected = false;
  if (!IsCardiopulmonaryBypassWire) return;
  // Also when the machine has gone first: a heart must not go on beating for a machine that is not there.
  if (CirculationBehaviour* const limb = BypassLimb()) limb->ArtificialHeartbeat = 0;
  // The limb may have gone first; the machine still counts one conduit less.
  if (!cardiopulmonaryBypass) return;
  --cardiopulmonaryBypass->ValidConnectionCount;
  cardiopulmonaryBypass->UpdateActivation();
}

}  // namespace game
