/*
 * Catches objects that enter a trigger zone by adding a friction joint for each to the field's own
 * object, and tracks them in joints. Entry adds a hold, exit removes it, and the physics step
 * refreshes the anchor and strength of those still held. ApplyState shows or hides the field, sets
 * the zone and lets go of everything, whichever way the switch went. Captured objects learn of all
 * this through the capture and release messages.
 */
#include "weapons/fields/immobility_field.h"

#include "core/messages.h"
#include "core/physical/physical_behaviour.h"
#include "core/utils/random.h"
#include "engine/physics/collider.h"
#include "engine/physics/collision.h"
#include "engine/physics/joint.h"
#include "engine/physics/rigidbody.h"
#include "engine/reflect/describe.h"

namespace game {
namespace {

constexpr float kStrengthPerCharge = 8;
constexpr float kStrengthFactor = 2;

}  // namespace

COMPONENT(ImmobilityFieldBehaviour) {
  type.Saved(FIELDS(Activated, Strength));
  type.Authored(FIELDS(PhysicalBehaviour, CaptureObject, Trigger, CaptureClips, EnableClip, Layers));
  type.Receives<msg::Use>(&Self::Use);
  type.Receives<msg::OnTriggerEnter2D>(&Self::OnTriggerEnter2D);
  type.Receives<msg::OnTriggerExit2D>(&Self::OnTriggerExit2D);
}

void ImmobilityFieldBehaviour::OnCreate() {
  if (!PhysicalBehaviour) PhysicalBehaviour = object->GetComponent<game::PhysicalBehaviour>();
}

void ImmobilityFieldBehaviour::OnFirstFrame() { ApplyState(); }

void ImmobilityFieldBehaviour::OnEnable() { ApplyState(); }

// Leaves Activated alone, so that OnEnable can bring the field back in the state it had.
void ImmobilityFieldBehaviour::OnDisable() {
  ReleaseAll();
  if (CaptureObject) CaptureObject->SetActive(false);
  if (Trigger) Trigger->enabled = false;
}

void ImmobilityFieldBehaviour::OnDestroy() { ReleaseAll(); }

void ImmobilityFieldBehaviour::Use(const ActivationPropagation&) {
  if (!enabled) return;
  Activated = !Activated;
  if (Activated && EnableClip && PhysicalBehaviour) PhysicalBehaviour->PlayClipOnce(EnableClip);
  ApplyState();
}

float ImmobilityFieldBehaviour::FinalStrength() const {
  const float charge = PhysicalBehaviour ? PhysicalBehaviour->Charge() : 0;
  // A Strength of 10 and a charge of 5 give (10 + 5 * 8) * 2 = 100. Without a PhysicalBehaviour
  // the charge counts as 0.
  return (Strength + charge * kStrengthPerCharge) * kStrengthFactor;
}

void ImmobilityFieldBehaviour::ApplyState() {
  if (CaptureObject) CaptureObject->SetActive(Activated);
  if (Trigger) Trigger->enabled = Activated;
  ReleaseAll();
}

void ImmobilityFieldBehaviour::ReleaseAll() {
  // The messages go out while joints still lists who was held. An object that has been destroyed
  // gets none.
  for (const auto& [captured, hold] : joints)
    if (captured) captured->Send<msg::OnImmobilityRelease>(this);
  for (const Ref<FrictionJoint>& joint : object->GetComponents<FrictionJoint>()) Destroy(joint);
  joints.clear();
}

void ImmobilityFieldBehaviour::OnTriggerEnter2D(Ref<Collider> other) {
  // The body's own colliders report the triggers they enter here too.
  if (!Activated || !Trigger || !Trigger->IsTouching(other)) return;
  const Ref<GameObject> captured = other->object;
  // An object with several colliders is held once, through the first that came in.
  if (joints.contains(captured) || !Layers.Has(captured->GetLayer())) return;
  const Ref<game::PhysicalBehaviour> body = PhysicalBehaviour::Of(captured);
  if (!body || !body->rigidbody) return;

  const float strength = FinalStrength();
  const Ref<FrictionJoint> joint = object->AddComponent<FrictionJoint>();
  // Turned off so that the connected anchor set below, the body's own origin, stands instead of
  // one that the joint works out.
  joint->SetAutoConnectedAnchor(false);
  joint->SetCollideConnected(true);
  joint->SetMaxForce(strength);
  joint->SetMaxTorque(strength);
  joint->SetConnectedBody(body->rigidbody);
  joint->SetAnchor(object->InverseTransformPoint(captured->Position()));
  joint->SetConnectedAnchor({});
  joints.Add(captured, {joint, other});
  if (PhysicalBehaviour) PhysicalBehaviour->PlayClipOnce(Utils::PickRandom(CaptureClips));
  captured->Send<msg::OnImmobilityCapture>(this);
}

void ImmobilityFieldBehaviour::OnTriggerExit2D(Ref<Collider> other) {
  for (const auto& [captured, hold] : joints) {
    // Only the collider that came in ends the hold. Another collider of the same object may leave
    // without effect.
    if (hold.coll != other) continue;
    // Copied because captured refers into the entry that Remove deletes, and the message is sent
    // after that. The loop must also stop here, since the map has changed under it.
    const Ref<GameObject> released = captured;
    if (hold.joint) Destroy(hold.joint);
    joints.Remove(released);
    if (released) released->Send<msg::OnImmobilityRelease>(this);
    return;
  }
}

// A hold whose collider has gone or been switched off lets go, but stays listed until the object leaves, so
// that it is not caught again meanwhile; it is told so at every step.
void ImmobilityFieldBehaviour::OnPhysicsStep() {
  if (joints.empty()) return;
  const float strength = FinalStrength();
  // Gathered here and removed after the loop, so that the map does not change while it is being
  // walked.
  SmallVector<Ref<GameObject>, 4> gone;
  for (auto& [captured, hold] : joints) {
    if (!captured) {
      if (hold.joint) Destroy(hold.joint);
      gone.push_back(captured);
      continue;
    }
    if (hold.joint && hold.coll && hold.coll->enabled) {
      // A friction joint resists motion but does not pull back to a spot, so the object can creep.
      // The anchor follows it.
      hold.joint->SetAnchor(object->InverseTransformPoint(hold.coll->object->Position()));
      hold.joint->SetMaxForce(strength);
      hold.joint->SetMaxTorque(strength);
      // A sleeping body is not simulated, so it would not react to a field that moves or changes
      // strength.
      if (const Ref<Rigidbody> held = hold.joint->ConnectedBody()) held->WakeUp();
      continue;
    }
    captured->Send<msg::OnImmobilityRelease>(this);
    if (hold.joint) Destroy(hold.joint);
    hold.joint = nullptr;
  }
  // What is destroyed never leaves the zone.
  for (const Ref<GameObject>& destroyed : gone) joints.Remove(destroyed);
}

}  // namespace game
