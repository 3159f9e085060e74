/*
 * Shares energy between the two bodies in each physics step and links machines at its ends.
 * Created looks once for a pair at opposite ends, an antenna with a receiver or a hover box with a
 * laser, and raises a count on the receiver or the laser. OnDestroy takes the counts back, so
 * raising and lowering must stay paired.
 */
#include "interaction/connections/wires/energy_wire.h"

#include "core/physical/physical_behaviour.h"
#include "core/utils/temperature.h"
#include "engine/reflect/describe.h"
#include "engine/render/shapes/line_renderer.h"
#include "machines/power/antenna.h"
#include "machines/sound/antenna.h"
#include "machines/vehicles/hoverbox.h"
#include "weapons/energy/laser.h"

namespace game {
namespace {

constexpr float kTransferRate = 0.89f;  // of the difference, per physics step
constexpr float kTuningSpeed = 10;      // per second

/// An `A` at one end and a `B` at the other, or neither.
template <class A, class B>
std::pair<Ref<A>, Ref<B>> FindAtOppositeEnds(const GameObject* near, const GameObject* far) {
  // The wire may run either way, so the search turns round when near has no A.
  if (!near->GetComponent<A>()) std::swap(near, far);
  const Ref<A> a = near->GetComponent<A>();
  const Ref<B> b = far->GetComponent<B>();
  if (!a || !b) return {};
  return {a, b};
}

}  // namespace

COMPONENT(EnergyWireBehaviour) {}

void EnergyWireBehaviour::Created() {
  // A wire to a point of the world has no far body and so links nothing.
  if (!physicalBehaviour || !otherPhysicalBehaviour) return;
  LinkAntenna();
  LinkHoverbox();
}

void EnergyWireBehaviour::LinkAntenna() {
  std::tie(antenna, receiver) =
      FindAtOppositeEnds<AntennaBehaviour, AntennaReceiverBehaviour>(object, otherPhysicalBehaviour->object);
  if (!receiver) return;
  receiverBody = receiver->object == object ? physicalBehaviour : otherPhysicalBehaviour;
  ++receiver->ConnectedAntennae;
  receiver->Connect();
}

void EnergyWireBehaviour::LinkHoverbox() {
  Ref<HoverboxBehaviour> hoverbox;
  std::tie(hoverbox, laser) =
      FindAtOppositeEnds<HoverboxBehaviour, LaserBehaviour>(object, otherPhysicalBehaviour->object);
  if (!laser) return;
  ++laser->ConnectedEggs;
  laser->hv = hoverbox;
}

void EnergyWireBehaviour::Tick() {
  if (!physicalBehaviour || !otherPhysicalBehaviour) return;
  Utils::TransferEnergyFixedRate(*physicalBehaviour, *otherPhysicalBehaviour, kTransferRate);
  if (receiver) PassAntennaSignal();
  if (lineRenderer) SetWireColours();
}

void EnergyWireBehaviour::PassAntennaSignal() {
  // The antenna can go before the wire does. UnlinkAntenna clears receiver, so the count falls
  // once and OnDestroy does not lower it again.
  if (!antenna) return UnlinkAntenna();
  const float strength = antenna->GetSignalStrength();
  receiverBody->SetCharge(receiverBody->Charge() + strength);
  // Eases towards the strength: if a step were 0.02 s, it would cover a fifth of the gap.
  receiver->SignalStrength = Lerp(receiver->SignalStrength, strength, Time::kStep * kTuningSpeed);
}

void EnergyWireBehaviour::UnlinkAntenna() {
  if (receiver) --receiver->ConnectedAntennae;
  receiver = nullptr;
}

void EnergyWireBehaviour::SetWireColours() {
  const float charge = physicalBehaviour->GetChargeWithWireResistance();
  // The negated test also gives the plain colour to a charge that is not a number.
  if (!(charge > PhysicalBehaviour::kNoticeableCharge)) return lineRenderer->SetColor(WireColor);
  // The ends draw separate random numbers, so they flicker apart. A charge above 1 can carry the
  // colour past cyan.
  lineRenderer->startColor = LerpUnclamped(WireColor, colors::kCyan, Random::Value() * charge);
  lineRenderer->endColor = LerpUnclamped(WireColor, colors::kCyan, Random::Value() * charge);
}

void EnergyWireBehaviour::OnDestroy() {
  DistanceJointWireBehaviour::OnDestroy();
  UnlinkAntenna();
  if (laser) --laser->ConnectedEggs;
}

COMPONENT(CopperWireBehaviour) {}

void CopperWireBehaviour::Created() {
  EnergyWireBehaviour::Created();
  WeakenByBurning();
}

}  // namespace game
