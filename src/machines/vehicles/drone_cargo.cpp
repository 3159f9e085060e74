// What the drone carries: the bodies it grabs, the wires fixed to it, and the signals it gives them.

#include "core/messages.h"
#include "core/physical/physical_behaviour.h"
#include "core/utils/activations.h"
#include "engine/physics/joint.h"
#include "engine/physics/queries.h"
#include "interaction/connections/wires/wire.h"
#include "interaction/input/input_system.h"
#include "machines/damage/damagable_machinery.h"
#include "machines/signals/activation_propagation.h"
#include "machines/vehicles/drone.h"

namespace game {
namespace {

constexpr Vec2 kGrabPoint{0, -0.075f};  // in the drone's frame
constexpr int kMostGrabbed = 16;

}  // namespace

bool Drone::Grabbed(const PhysicalBehaviour& body) const {
  return std::ranges::any_of(attachedObjects, [&](Ref<PhysicalBehaviour> held) { return held == &body; });
}

void Drone::Attach() {
  const QueryFilter filter = QueryFilter(LayerMask::FromBits(static_cast<uint32_t>(layerMask)))
                                 .WithoutTriggers()
                                 .AtMost(kMostGrabbed);
  const auto near =
      physics::OverlapCircle(object->TransformPoint(kGrabPoint), attachRadius * scaleFactor, filter);
  for (Ref<Collider> collider : near) {
    const Ref<Rigidbody> body = collider ? collider->AttachedBody() : nullptr;
    if (!body || body == phys->rigidbody || !body->IsDynamic()) continue;
    const Ref<PhysicalBehaviour> held = body->object->GetComponent<PhysicalBehaviour>();
    if (!held || Grabbed(*held)) continue;
    const Ref<FixedJoint> joint = object->AddComponent<FixedJoint>();
    joint->SetConnectedBody(body);
    joints.push_back(joint);
    attachedObjects.push_back(held);
  }
  RemoveNulls();
}

void Drone::Drop() {
  for (Ref<FixedJoint> joint : joints)
    if (joint) joint->breakForce = 0;
  // As a cut does, so that a wire that weakens in fire does not restore its strength before the step.
  for (Ref<WireBehaviour> wire : wires)
    if (wire) wire->WireBehaviour::Slice();
  attachedObjects.clear();
  wires.clear();
  RemoveNulls();
}

// Also where `attached` is kept true exactly while something is held, whether a body or only a wire.
void Drone::RemoveNulls() {
  std::erase_if(attachedObjects, [](Ref<PhysicalBehaviour> body) { return !body; });
  std::erase_if(wires, [](Ref<WireBehaviour> wire) { return !wire; });
  std::erase_if(joints, [](Ref<FixedJoint> joint) { return !joint; });
  attached = !attachedObjects.empty() || !wires.empty();
  ShowAttachment();
}

void Drone::ToggleAttachment() {
  RemoveNulls();
  attached ? Drop() : Attach();
}

void Drone::OnJointBreak2D(Ref<Joint> joint) {
  const auto broken =
      std::ranges::find_if(joints, [&](Ref<FixedJoint> own) { return Ref<Joint>(own) == joint; });
  if (broken == joints.end()) return;
  const Ref<Rigidbody> let = (*broken)->ConnectedBody();
  joints.erase(broken);
  // Torn off, unless it was grabbed again after a drop and another joint holds it now.
  const bool stillHeld = std::ranges::any_of(
      joints, [&](Ref<FixedJoint> own) { return own && own->breakForce > 0 && own->ConnectedBody() == let; });
  if (let && !stillHeld)
    std::erase_if(attachedObjects,
                  [&](Ref<PhysicalBehaviour> held) { return held && held->rigidbody == let; });
  RemoveNulls();
}

void Drone::AddWire(Ref<WireBehaviour> wire) {
  if (std::ranges::find(wires, wire) == wires.end()) wires.push_back(wire);
  RemoveNulls();
}

// A wire belongs to the drone on its own object or else to the one at its far end, so it is recorded once.
void Drone::OnWireCreated(Ref<WireBehaviour> wire) {
  if (!wire) return;
  Ref<Drone> owner = wire->object->GetComponent<Drone>();
  if (!owner && wire->untypedJoint) {
    if (const Ref<Rigidbody> far = wire->untypedJoint->ConnectedBody())
      owner = far->object->GetComponent<Drone>();
  }
  if (owner == this) AddWire(wire);
}

// ---- Using what it carries

void Drone::OnFrame() {
  if (!canControl() || machinery->Destroyed) return;
  if (InputSystem::Down("droneActivate")) ActivateCarried();
  if (InputSystem::Down("droneAttach")) ToggleAttachment();
}

void Drone::ActivateCarried() {
  for (Ref<PhysicalBehaviour> body : std::vector(attachedObjects)) {
    if (!body) continue;
    ActivationPropagation& signal =
        ActivationPropagation::FromUser(ActivationPropagation::Green, body->object);
    signal.Target = body->object;
    Utils::Activations::SendOnce(signal, *body);
    body->object->Broadcast<msg::Use>(signal);
  }
}

void Drone::ActivateCarriedContinuously() {
  if (!controlling || !attached || !machinery || machinery->Destroyed || !InputSystem::Held("droneActivate"))
    return;
  for (Ref<PhysicalBehaviour> body : std::vector(attachedObjects)) {
    if (!body) continue;
    const ActivationPropagation& signal = ActivationPropagation::FromUser(ActivationPropagation::Green);
    Utils::Activations::SendContinuous(signal, *body);
    body->object->Broadcast<msg::UseContinuous>(signal);
  }
}

}  // namespace game
