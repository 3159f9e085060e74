#include "engine/physics/joint.h"

#include "engine/physics/solver/world.h"
#include "engine/reflect/describe.h"
#include "engine/scene/time.h"

namespace engine {

using namespace solver;

namespace {

float Handedness(const GameObject& object) { return Sign(object.WorldScale().x * object.WorldScale().y); }

/// Box2D gives reactions on its body B, and some joints to the world have the ground as body A.
float ReactionSign(b2Joint& joint) { return joint.GetBodyA() == World::Get().ground ? -1 : 1; }

}  // namespace

STRUCT(JointLimits) {
  type.Saved(FIELDS(min, max));
  type.AsArray();
}

COMPONENT(Joint) {
  type.Authored(FIELDS(breakForce, breakTorque));
  type.Authored(ACCESSORS(ConnectedBody, CollideConnected));
}

// A joint within a template is measured in the template's pose, so that a copy which is then bent
// into a saved pose keeps the limits it was made with.
void Joint::OnCreate() {
  rest.reset();
  ForgetMeasures();
  if (!connectedBody) return;
  RestAngle();
  Measure();
}

void Joint::OnEnable() { World::Get().joints.Add(*this); }

void Joint::OnDisable() {
  Unbuild();
  World::Get().joints.Remove(*this);
}

Ref<Rigidbody> Joint::AttachedBody() const { return BodyAbove(*object); }

void Joint::SetConnectedBody(Ref<Rigidbody> body) {
  if (std::exchange(connectedBody, body) == body) return;
  rest.reset();
  ForgetMeasures();
  Unbuild();
}

void Joint::SetCollideConnected(bool on) {
  if (std::exchange(collideConnected, on) != on) Unbuild();
}

Vec2 Joint::ReactionForce() const {
  return solved ? FromBox(solved->GetReactionForce(ReactionSign(*solved) / Time::kStep)) : Vec2();
}
float Joint::ReactionTorque() const {
  if (!solved) return 0;
  const float perSecond = ReactionSign(*solved) / Time::kStep;
  const float torque = solved->GetReactionTorque(perSecond);
  if (solvedLever == Vec2()) return torque;
  // The same load as at the joint's own point.
  const b2Vec2 lever = solved->GetBodyB()->GetWorldVector(ToBox(solvedLever));
  return torque + b2Cross(lever, solved->GetReactionForce(perSecond));
}

float Joint::RestAngle() const {
  // The usual case, which no mirroring changes. Every muscle asks in every step.
  if (rest && rest->angle == 0) return 0;
  const Ref<Rigidbody> owner = AttachedBody();
  if (!owner) return 0;
  const GameObject& near = *owner->object;
  const GameObject* far = connectedBody ? connectedBody->object : nullptr;
  const Vec2 handedness(Handedness(near), far ? Handedness(*far) : 1);
  if (!rest) rest = {DeltaAngle(near.Rotation(), far ? far->Rotation() : 0), handedness};
  const bool bothMirrored = handedness == -rest->handedness;
  return bothMirrored ? -rest->angle : rest->angle;
}

void Joint::MeasureIfPlaced() const {
  if (!object->IsTemplate()) Measure();
}

void Joint::TryBuild() {
  if (solved || !IsActiveAndEnabled() || (connectedBody.WasSet() && !connectedBody)) return;
  const Ref<Rigidbody> owner = AttachedBody();
  if (!owner || owner == connectedBody) return;
  World& world = World::Synced();
  b2Body* near = Body::Of(*owner).box;
  b2Body* far = connectedBody ? Body::Of(*connectedBody).box : world.ground;
  if (!near || !far) return;

  Measure();
  const Affine farFrame = connectedBody ? Affine::From({}, 0, connectedBody->object->WorldScale()) : Affine();
  solved =
      Build({world.box, *near, *far, *world.ground, ToBodyFrame(*object, *owner->object), farFrame, *this});
  if (solved) {
    solvedBodies = {Body::Of(*solved->GetBodyA()), Body::Of(*solved->GetBodyB())};
    world.joints.WatchGap(*this);
  }
  Retune();
}

b2Joint* Joint::Built() const {
  if (!IsActiveAndEnabled()) return nullptr;
  World::Synced();
  if (!solved) const_cast<Joint*>(this)->TryBuild();
  return solved;
}

b2Joint* Joint::BuiltInMotion() const {
  b2Joint* joint = Built();
  if (!joint) return nullptr;
  for (b2Body* box : {joint->GetBodyA(), joint->GetBodyB()}) {
    if (Body* body = Body::Of(*box)) body->HandOver();
  }
  return joint;
}

void Joint::WakeBodies() const {
  // The ground that Box2D would be asked to wake is never awake.
  for (Body* body : solvedBodies) {
    if (body) body->Wake();
  }
}

void Joint::Unbuild() {
  if (!solved) return;
  World& world = World::Get();
  // The two may overlap already, and Box2D would not look at the pair again until one of them moves.
  if (!solved->GetCollideConnected() && solved->GetBodyB() != world.ground) {
    for (b2Fixture* fixture = solved->GetBodyA()->GetFixtureList(); fixture; fixture = fixture->GetNext()) {
      fixture->Refilter();
    }
  }
  world.box.DestroyJoint(std::exchange(solved, nullptr));
  solvedBodies = {};
  if (IsActiveAndEnabled()) world.joints.QueueBuild(*this);
}

void Joint::Retune() {
  if (!solved) return;
  Tune();
  solved->GetBodyA()->SetAwake(true);
  solved->GetBodyB()->SetAwake(true);
}

// Each value comes before its automatic switch, which setting the value turns off.
COMPONENT(AnchoredJoint) { type.Authored(ACCESSORS(Anchor, ConnectedAnchor, AutoConnectedAnchor)); }

void AnchoredJoint::SetAnchor(Vec2 point) {
  if (!IsFinite(point) || (std::exchange(anchor, point) == point && !connectedAnchor.automatic)) return;
  ForgetMeasures();
  Unbuild();
}

Vec2 AnchoredJoint::ConnectedAnchor() const {
  if (connectedAnchor.IsDue()) MeasureIfPlaced();
  return connectedAnchor.value;
}

void AnchoredJoint::SetConnectedAnchor(Vec2 point) {
  if (!IsFinite(point)) return;
  if (point != connectedAnchor.value) {
    ForgetMeasures();
    Unbuild();
  }
  connectedAnchor.Set(point);
}

Vec2 AnchoredJoint::WorldConnectedAnchor() const {
  const Ref<Rigidbody> far = ConnectedBody();
  return far ? far->object->TransformPoint(ConnectedAnchor()) : ConnectedAnchor();
}

void AnchoredJoint::Measure() const {
  if (!connectedAnchor.IsDue()) return;
  const Ref<Rigidbody> far = ConnectedBody();
  connectedAnchor.Take(far ? far->object->InverseTransformPoint(WorldAnchor()) : WorldAnchor());
}

void AnchoredJoint::ForgetMeasures() { connectedAnchor.Forget(); }

}  // namespace engine
