#include "machines/mechanisms/conveyor.h"

#include "core/messages.h"
#include "core/physical/physical_behaviour.h"
#include "engine/physics/collider.h"
#include "engine/physics/collision.h"
#include "engine/physics/joint.h"
#include "engine/reflect/describe.h"

namespace game {

COMPONENT(ConveyorBeltBehaviour) {
  type.Saved(FIELDS(Speed, ChargeInfluence, Activated));
  type.Authored(FIELDS(WheelJoints, PhysicalBehaviour));
  type.Runtime(GETTERS(FinalSpeed));
  type.Operations(METHODS(SetActivation));
  type.Receives<msg::Use>(&ConveyorBeltBehaviour::Use);
}

float ConveyorBeltBehaviour::FinalSpeed() const {
  const float charge = PhysicalBehaviour ? PhysicalBehaviour->Charge() : 0;
  return (Speed + charge * ChargeInfluence) * object->LocalScale().x;
}

void ConveyorBeltBehaviour::Use(const ActivationPropagation&) {
  if (!enabled) return;
  Activated = !Activated;
  SetActivation();
}

// It stays off when it is enabled again.
void ConveyorBeltBehaviour::OnDisable() {
  Activated = false;
  SetActivation();
}

void ConveyorBeltBehaviour::SetActivation() {
  for (Ref<HingeJoint> wheel : WheelJoints)
    if (wheel) wheel->SetUseMotor(Activated);
}

void ConveyorBeltBehaviour::OnPhysicsStep() {
  const float speed = Activated ? FinalSpeed() : 0;
  for (Ref<HingeJoint> wheel : WheelJoints) {
    if (!wheel) continue;
    wheel->SetUseMotor(Activated);
    wheel->SetMotorSpeed(speed);
  }
}

// ---- Effector

COMPONENT(ConveyorBeltEffector) {
  type.Saved(FIELDS(Speed, Strength, Direction, MaximumBodies));
  type.Authored(FIELDS(Collider));
}

void ConveyorBeltEffector::OnPhysicsStep() {
  if (Approximately(Speed, 0)) return;
  const Vec2 world = object->TransformDirection(Direction);
  const float length = Length(world);
  worldDir = length > 0.00001f ? world / length : Vec2{};
  ActOnContacts();
}

// A saved contact limit is only a limit: it never sizes anything.
void ConveyorBeltEffector::ActOnContacts() {
  if (!Collider) return;
  const int limit = Max(MaximumBodies, 0);
  int handled = 0;
  for (const ContactPoint& contact : Collider->Contacts()) {
    if (handled++ == limit) break;
    SlideBody(contact);
  }
}

// The contact's relative velocity is the load's less the belt's; the belt wants its own less the load's.
// A belt takes back what it gives a load that moves, and pushes by its own weight only against what stands
// still: pushed by its own weight at each of the many points of a body lying on it, it would drive itself and
// the body away faster and faster.
void ConveyorBeltEffector::SlideBody(const ContactPoint& contact) const {
  const Vec2 relative = -contact.relativeVelocity;
  const Vec2 push = worldDir * Speed - relative;
  const Ref<Rigidbody> load = contact.collider ? contact.collider->AttachedBody() : nullptr;
  const bool loadMoves = load && load->IsDynamic();
  if (const Ref<Rigidbody> own = Collider->AttachedBody(); own && own->IsDynamic())
    own->AddForceAt(push * (loadMoves ? load->Mass() : own->Mass()), contact.point);
  if (loadMoves) load->AddForceAt(-push * load->Mass(), contact.point);
}

}  // namespace game
