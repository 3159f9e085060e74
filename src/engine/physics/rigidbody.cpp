/*
 * Turns calls on a `Rigidbody` into work for its `Body`, which drives the Box2D side. Setters that
 * take numbers reject values that are not finite, then store a bounded value and pass it on at
 * once or queue a mass update for the next sync. Reads of pose, inertia and centre of mass go
 * through `Synced`, which applies what is queued first. Velocity lives in this class's own fields,
 * which `Body` keeps current, while forces gather in the body until the next step begins.
 */
#include "engine/physics/rigidbody.h"

#include "engine/physics/solver/world.h"
#include "engine/reflect/describe.h"

namespace engine {

using namespace solver;

ENUM(BodyType, Dynamic, Kinematic, Static);

ASSET(PhysicsMaterial) { type.Authored(FIELDS(friction, bounciness)); }

COMPONENT(Rigidbody) {
  type.Authored(ACCESSORS(Type, Mass, GravityScale, Drag, AngularDrag, FreezeX, FreezeY, FreezeRotation,
                          Continuous, Interpolated, CanSleep, Material));
  type.Runtime(ACCESSORS(Position, Rotation, Velocity, AngularVelocity));
}

// The body is made before the fields declared after it have their values, so its constructor may
// only keep the reference.
Rigidbody::Rigidbody() : body(std::make_unique<Body>(*this)) {}
// Defined here because the header only declares `Body`, and the pointer needs the full type to
// delete it.
Rigidbody::~Rigidbody() = default;

void Rigidbody::OnCreate() {
  // Even a disabled body claims its colliders.
  if (!enabled) body->QueueColliders();
}

void Rigidbody::OnEnable() { body->Enter(); }
void Rigidbody::OnDisable() { body->Leave(); }
void Rigidbody::OnMoved() { body->QueueMove(); }

void Rigidbody::OnDestroy() {
  body->destroyed = true;
  if (!object->IsBeingDestroyed()) body->QueueColliders();
}

Body& Rigidbody::Synced() const {
  // Without a Box2D body, moves and mass updates are not queued, and the pose is read straight
  // from the object.
  if (body->box) World::Synced();
  return *body;
}

void Rigidbody::SetType(BodyType newType) {
  if (std::exchange(type, newType) == newType) return;
  // Box2D moves the centre of mass back to the origin, and would shift the velocity to match.
  const Body::Motion motion = type == BodyType::Static ? Body::Motion() : body->GetMotion();
  body->Configure();
  body->SetMotion(motion);
  // Box2D works out the mass from the fixtures again when the type changes, so the given one must
  // be put back. The update also remakes or drops the pin for frozen axes, which only dynamic
  // bodies have.
  body->QueueMassUpdate();
  if (body->box) Joints::RebuildFarWelds(*body->box);
}

void Rigidbody::SetMass(float newMass) {
  if (!std::isfinite(newMass)) return;
  newMass = Clamp(newMass, kMinMass, kMaxMass);
  if (std::exchange(mass, newMass) != newMass) body->QueueMassUpdate();
}

float Rigidbody::Inertia() const { return Synced().inertia; }
Vec2 Rigidbody::CentreOfMass() const { return Synced().centre; }

void Rigidbody::SetCentreOfMass(Vec2 centre) {
  if (!IsInWorld(centre)) return;
  body->centre = centre;
  // From here on `UpdateMass` leaves the centre alone instead of moving it to the centroid of the
  // solid colliders.
  body->centreGiven = true;
  body->QueueMassUpdate();
}

Vec2 Rigidbody::Position() const { return Synced().TruePose().position; }
float Rigidbody::Rotation() const { return Synced().TruePose().radians * kRadToDeg; }

void Rigidbody::SetPosition(Vec2 position) {
  // `Teleport` compares both parts with the current pose, so passing the angle unchanged leaves
  // its interpolation undisturbed.
  if (IsFinite(position)) body->Teleport({position, Synced().TruePose().radians});
}

void Rigidbody::SetRotation(float degrees) {
  if (std::isfinite(degrees)) body->Teleport({Position(), Bounded(degrees, kMaxCoordinate) * kDegToRad});
}

void Rigidbody::MovePosition(Vec2 position) {
  if (IsFinite(position) && body->box) body->targetPosition = Bounded(position, kMaxCoordinate);
}

void Rigidbody::MoveRotation(float degrees) {
  // `SteerToTarget` wraps the difference from the current angle as well: from 170 to -170 degrees
  // it turns by 20, not by -340.
  if (std::isfinite(degrees) && body->box) body->targetRadians = WrapAngle(degrees) * kDegToRad;
}

Vec2 Rigidbody::WorldPoint(Vec2 localPoint) const { return Position() + WorldVector(localPoint); }

Vec2 Rigidbody::WorldVector(Vec2 localVector) const {
  const b2Body* box = Synced().box;
  return box ? FromBox(box->GetWorldVector(ToBox(localVector))) : object->TransformDirection(localVector);
}

Vec2 Rigidbody::LocalPoint(Vec2 worldPoint) const {
  const b2Body* box = Synced().box;
  return box ? FromBox(box->GetLocalPoint(ToBox(worldPoint)))
             : object->InverseTransformDirection(worldPoint - object->Position());
}

// Needs no sync, as queued moves and mass updates leave the velocity as it was.
Vec2 Rigidbody::Velocity() const { return velocity; }
float Rigidbody::AngularVelocity() const { return radiansPerSecond * kRadToDeg; }

void Rigidbody::SetVelocity(Vec2 newVelocity) {
  if (IsFinite(newVelocity)) body->SetMotion({newVelocity, radiansPerSecond});
}

void Rigidbody::SetAngularVelocity(float degreesPerSecond) {
  if (std::isfinite(degreesPerSecond)) body->SetMotion({Velocity(), degreesPerSecond * kDegToRad});
}

Vec2 Rigidbody::VelocityAt(Vec2 worldPoint) const {
  Body& solved = Synced();
  if (!solved.box) return Velocity();
  // An awake body's new velocity may still be in the owner alone, and Box2D would answer with the
  // old one.
  solved.HandOver();
  return FromBox(solved.box->GetLinearVelocityFromWorldPoint(ToBox(worldPoint)));
}

void Rigidbody::AddForce(Vec2 force, ForceMode mode) {
  if (!IsDynamic() || !body->box || !IsFinite(force)) return;
  force = Bounded(force, kMaxForce);
  if (mode == ForceMode::Impulse) {
    // An impulse of 6 on a mass of 2 adds 3 to the velocity.
    SetVelocity(Velocity() + force / mass);
  } else {
    body->force = Bounded(body->force + force, kMaxForce);
  }
}

void Rigidbody::AddForceAt(Vec2 force, Vec2 worldPoint, ForceMode mode) {
  if (!IsInWorld(worldPoint) || !IsFinite(force)) return;
  AddForce(force, mode);
  // The lever arm starts at the centre of mass: a force of (0, 2) applied 3 units to its right
  // gives a torque of 3 * 2 = 6, anticlockwise.
  AddTorque(Cross(worldPoint - WorldCentreOfMass(), force), mode);
}

void Rigidbody::AddTorque(float torque, ForceMode mode) {
  if (!IsDynamic() || !body->box || !std::isfinite(torque)) return;
  torque = Bounded(torque, kMaxForce);
  if (mode == ForceMode::Impulse) {
    // The quotient is in radians per second: a torque of 2 on an inertia of 4 adds 0.5, or about
    // 28.6 degrees per second.
    SetAngularVelocity(AngularVelocity() + torque / Inertia() * kRadToDeg);
  } else {
    body->torque = Bounded(body->torque + torque, kMaxForce);
  }
}

Vec2 Rigidbody::PendingForce() const { return body->force; }
float Rigidbody::PendingTorque() const { return body->torque; }

void Rigidbody::SetGravityScale(float scale) {
  // An unchanged scale stops here, because `Configure` would wake a sleeping body.
  if (!std::isfinite(scale) || scale == gravityScale) return;
  gravityScale = Bounded(scale, kMaxFactor);
  body->Configure();
}

void Rigidbody::SetDrag(float newDrag) {
  if (!std::isfinite(newDrag)) return;
  drag = NonNegative(newDrag, kMaxFactor);
  if (body->box) body->box->SetLinearDamping(drag);
}

void Rigidbody::SetAngularDrag(float newDrag) {
  if (!std::isfinite(newDrag)) return;
  angularDrag = NonNegative(newDrag, kMaxFactor);
  if (body->box) body->box->SetAngularDamping(angularDrag);
}

void Rigidbody::SetFreezeX(bool on) {
  // The mass itself stays the same, but `UpdateMass` ends by rebuilding the pin that holds frozen
  // axes.
  if (std::exchange(freezeX, on) != on) body->QueueMassUpdate();
}

void Rigidbody::SetFreezeY(bool on) {
  if (std::exchange(freezeY, on) != on) body->QueueMassUpdate();
}

void Rigidbody::SetFreezeRotation(bool on) {
  if (std::exchange(freezeRotation, on) == on) return;
  body->Configure();
  // Box2D resets its mass data when fixed rotation changes, so ours has to be set again.
  body->QueueMassUpdate();
}

void Rigidbody::SetCanSleep(bool on) {
  if (std::exchange(canSleep, on) != on) body->Configure();
}

void Rigidbody::SetSettles(bool on) {
  if (std::exchange(settles, on) == on || !body->box) return;
  // The world counts only settling bodies that are in it. `Enter` and `Leave` account for the
  // rest.
  World::Get().settling.Count(on ? 1 : -1);
}

bool Rigidbody::IsAwake() const { return type != BodyType::Static && body->box && body->box->IsAwake(); }

void Rigidbody::WakeUp() {
  if (body->box) body->box->SetAwake(true);
}

void Rigidbody::Sleep() {
  // Syncing comes first, since a queued move or mass update would wake the body again later.
  if (!Synced().box || !canSleep) return;
  // A wake or velocity still held back would otherwise reach Box2D after the body was put to
  // sleep, and could rouse it.
  body->HandOver();
  body->box->SetAwake(false);
  // Box2D zeroes the velocity of a body put to sleep. This copies that to the owner and clears
  // `awake`, so that the next `SetMotion` goes to Box2D directly.
  body->NoteMotion();
}

void Rigidbody::SetMaterial(const Asset<PhysicsMaterial>& newMaterial) {
  material = newMaterial;
  for (Shape* shape : body->shapes) shape->ApplyMaterial();
}

Found<Collider> Rigidbody::AttachedColliders() const {
  Found<Collider> colliders;
  for (const Shape* shape : Synced().shapes) colliders.push_back(shape->owner);
  return colliders;
}

ContactList Rigidbody::Contacts() const {
  ContactList contacts;
  for (const Shape* shape : body->shapes) {
    for (const ContactPoint& point : shape->owner.Contacts()) contacts.push_back(point);
  }
  return contacts;
}

}  // namespace engine
