#include "engine/physics/solver/body.h"

#include "engine/base/block_pool.h"

#include "engine/physics/joint.h"
#include "engine/physics/solver/sweep.h"
#include "engine/physics/solver/world.h"
#include "engine/platform/log.h"
#include "engine/scene/time.h"

namespace engine::solver {
namespace {

// An object that is carried by its parent comes back with rounding errors, which must not count as moves.
constexpr float kRelativeMoveTolerance = 1e-6f;
constexpr float kTurnTolerance = 1e-3f;  // degrees
/// A sudden turn beyond this could leave a joint's angle a whole revolution out.
constexpr float kLargestQuietTurn = kPi / 4;
constexpr float kMinGyrationSquared = 1e-5f;

b2BodyType BoxType(BodyType type) {
  switch (type) {
    case BodyType::Dynamic: return b2_dynamicBody;
    case BodyType::Kinematic: return b2_kinematicBody;
    default: return b2_staticBody;
  }
}

BlockPool& Pool() {
  static auto& pool = *new BlockPool(sizeof(Body));
  return pool;
}

}  // namespace

void* Body::operator new(size_t /*size*/) { return Pool().Allocate(); }

void Body::operator delete(void* block) { Pool().Free(block); }

void Body::Enter() {
  World& world = World::Get();
  owner.object->SetSimulated(true);
  shown = previous = TruePose();
  scale = owner.object->WorldScale();
  moving = false;

  b2BodyDef definition;
  definition.type = BoxType(owner.type);
  definition.position = ToBox(Bounded(shown.position, kMaxCoordinate));
  definition.angle = shown.radians;
  definition.userData.pointer = reinterpret_cast<uintptr_t>(this);
  box = world.box.CreateBody(&definition);
  NotePose();
  Configure();
  SetMotion(before);
  listIndex = world.bodies.size();
  world.bodies.push_back(this);
  restTime = 0;
  if (owner.settles) world.settling.Count(1);
  QueueColliders();
  QueueMassUpdate();
}

void Body::Leave() {
  World& world = World::Get();
  if (objectMoved) FollowObject();
  Show(1);
  before = BoxMotion();
  UnbuildJoints();
  while (!shapes.empty()) {
    shapes.back()->Queue();
    shapes.back()->Leave();
  }
  world.box.DestroyBody(std::exchange(box, nullptr));
  awake = wakeKept = false;
  axisPin = nullptr;
  force = {};
  torque = 0;
  targetPosition.reset();
  targetRadians.reset();
  if (owner.settles) world.settling.Count(-1);
  world.bodies.back()->listIndex = listIndex;
  world.bodies[listIndex] = world.bodies.back();
  world.bodies.pop_back();
  owner.object->SetSimulated(false);
}

void Body::Configure() {
  if (!box) return;
  HandOver();
  box->SetType(BoxType(owner.type));
  box->SetFixedRotation(owner.freezeRotation);
  box->SetGravityScale(owner.gravityScale);
  box->SetLinearDamping(owner.drag);
  box->SetAngularDamping(owner.angularDrag);
  box->SetSleepingAllowed(owner.canSleep);
  box->SetAwake(true);
  // A static body stands still, and Box2D shifts the velocity when the centre of mass moves.
  NoteMotion();
}

void Body::Queue() {
  if (!std::exchange(queued, true)) World::Get().queuedBodies.push_back(owner);
}

void Body::QueueMove() {
  if (!box) return;
  objectMoved = true;
  Queue();
}

void Body::QueueMassUpdate() {
  if (!box) return;
  massStale = true;
  Queue();
}

void Body::QueueColliders() {
  for (Ref<Collider> collider : owner.object->GetComponentsInChildren<Collider>())
    Shape::Of(*collider).Queue();
}

void Body::FollowObject() {
  if (!std::exchange(objectMoved, false) || !box) return;
  const GameObject& object = *owner.object;
  if (std::exchange(scale, object.WorldScale()) != object.WorldScale()) UnbuildJoints();

  // The object may show an interpolated pose, so only what somebody changed is taken from it.
  const Pose current = TruePose();
  Pose pose = current;
  const Vec2 position = object.Position();
  if (Distance(position, shown.position) > kRelativeMoveTolerance * (1 + Length(shown.position))) {
    pose.position = previous.position = shown.position = position;
  }
  if (std::abs(DeltaAngle(shown.radians * kRadToDeg, object.Rotation())) > kTurnTolerance) {
    pose.radians += DeltaAngle(current.radians * kRadToDeg, object.Rotation()) * kDegToRad;
    previous.radians = shown.radians = pose.radians;
  }
  if (pose != current) Place(pose);
}

void Body::FinishSync() {
  queued = false;
  if (std::exchange(massStale, false) && box) UpdateMass();
}

Body::Pose Body::ObjectPose() const {
  return {owner.object->Position(), owner.object->Rotation() * kDegToRad};
}

// Box2D moves a body only when it steps and when it is put somewhere.
void Body::NotePose() { boxPose = {FromBox(box->GetPosition()), box->GetAngle()}; }

void Body::Teleport(Pose pose) {
  if (!box) {
    owner.object->SetPosition(pose.position);
    owner.object->SetRotation(pose.radians * kRadToDeg);
    return;
  }
  const Pose current = TruePose();
  if (pose.position != current.position) previous.position = pose.position;
  if (pose.radians != current.radians) previous.radians = pose.radians;
  Place(pose);
  Show(1);
}

void Body::Place(Pose pose) {
  // A pose given by hand overrides a move that was asked for before it.
  targetPosition.reset();
  targetRadians.reset();
  if (std::abs(pose.radians - box->GetAngle()) > kLargestQuietTurn) UnbuildJoints();
  box->SetTransform(ToBox(Bounded(pose.position, kMaxCoordinate)), Bounded(pose.radians, kMaxCoordinate));
  NotePose();
  box->SetAwake(true);
  // A joint that it is pulled away from closes the gap over the next steps.
  for (b2JointEdge* edge = box->GetJointList(); edge; edge = edge->next) {
    if (Joint* joint = Joints::Of(*edge->joint)) World::Get().joints.WatchGap(*joint);
  }
  if (owner.type == BodyType::Static) WakeNeighbours();
  PinFrozenAxes();
}

void Body::WakeNeighbours() {
  for (b2ContactEdge* edge = box->GetContactList(); edge; edge = edge->next) edge->other->SetAwake(true);
  for (b2JointEdge* edge = box->GetJointList(); edge; edge = edge->next) edge->other->SetAwake(true);
  for (const Shape* shape : shapes) shape->WakeOverlapping();
}

void Body::UnbuildJoints() {
  for (b2JointEdge* edge = box->GetJointList(); edge;) {
    Joint* joint = Joints::Of(*std::exchange(edge, edge->next)->joint);
    if (joint) joint->Unbuild();
  }
}

void Body::BreakJoints() {
  for (b2JointEdge* edge = box->GetJointList(); edge; edge = edge->next) {
    Joint* joint = Joints::Of(*edge->joint);
    if (!joint || joint->IsBeingDestroyed() || joint->breakForce <= 0) continue;
    LogWarning("{} breaks: it flung {} again as soon as it was put back", joint->Describe(),
               owner.object->Path());
    // Broken with the others after the step.
    joint->breakForce = 0;
  }
}

void Body::UpdateMass() {
  float area = 0, secondMoment = 0;
  Vec2 moment;
  core = {};
  for (const Shape* shape : shapes) {
    if (shape->isTrigger) continue;
    for (const Piece& piece : shape->pieces) {
      b2MassData part;
      piece.fixture->GetShape()->ComputeMass(&part, 1);
      area += part.mass;
      moment += part.mass * FromBox(part.center);
      secondMoment += part.I;
      if (const float radius = piece.InnerRadius(); !core.shape || radius > core.radius) {
        core = {piece.Middle(), radius, shape};
      }
    }
  }
  const Vec2 centroid = area > 0 ? moment / area : Vec2();
  if (!centreGiven) centre = centroid;
  if (area > 0) {
    const float gyrationSquared =
        secondMoment / area - LengthSquared(centroid) + DistanceSquared(centre, centroid);
    // Box2D subtracts the centre's share again, and aborts unless something is left.
    inertia = owner.mass * Max(gyrationSquared, kMinGyrationSquared * (1 + LengthSquared(centre)));
  } else {
    inertia = Max(owner.mass, 1) * (1 + kMinGyrationSquared * LengthSquared(centre));
  }

  const Motion motion = GetMotion();
  HandOver();  // which Box2D shifts along with the centre of mass
  const b2MassData data{owner.mass, ToBox(centre), inertia + owner.mass * LengthSquared(centre)};
  box->SetMassData(&data);
  SetMotion(motion);
  box->SetAwake(true);
  PinFrozenAxes();
  // The stiffness of springs follows the masses.
  for (b2JointEdge* edge = box->GetJointList(); edge; edge = edge->next) {
    if (Joint* joint = Joints::Of(*edge->joint)) joint->Retune();
  }
}

// Box2D can only freeze rotation. An unsprung wheel joint to the ground leaves one axis and rotation free.
void Body::PinFrozenAxes() {
  World& world = World::Get();
  if (axisPin) world.box.DestroyJoint(std::exchange(axisPin, nullptr));
  if (!owner.IsDynamic() || !(owner.freezeX || owner.freezeY)) return;
  b2WheelJointDef pin;
  pin.Initialize(world.ground, box, box->GetWorldCenter(), owner.freezeX ? b2Vec2(0, 1) : b2Vec2(1, 0));
  pin.enableLimit = owner.freezeX && owner.freezeY;
  axisPin = world.box.CreateJoint(&pin);
}

void Body::SetMotion(Motion motion) {
  motion = {Bounded(motion.linear, kMaxSpeed), owner.freezeRotation ? 0 : Bounded(motion.angular, kMaxSpeed)};
  if (awake) {
    // Box2D would only wake it, which it is, and keep the numbers as they are.
    owner.velocity = motion.linear;
    owner.radiansPerSecond = motion.angular;
    motionKept = true;
  } else if (box) {
    box->SetLinearVelocity(ToBox(motion.linear));
    box->SetAngularVelocity(motion.angular);
    // Box2D refuses a static body any motion.
    NoteMotion();
  } else {
    before = motion;
    owner.velocity = motion.linear;
    owner.radiansPerSecond = motion.angular;
  }
}

void Body::Wake() {
  if (awake) {
    wakeKept = true;
  } else {
    box->SetAwake(true);
    awake = box->IsAwake() && box->GetType() != b2_staticBody;
  }
}

void Body::HandOverKept() {
  if (std::exchange(wakeKept, false)) box->SetAwake(true);
  if (!std::exchange(motionKept, false)) return;
  box->SetLinearVelocity(ToBox(owner.velocity));
  box->SetAngularVelocity(owner.radiansPerSecond);
}

void Body::NoteMotion() {
  const Motion motion = box ? BoxMotion() : before;
  awake = box && box->IsAwake() && box->GetType() != b2_staticBody;
  owner.velocity = motion.linear;
  owner.radiansPerSecond = motion.angular;
}

Vec2 Body::VelocityBeforeStep(Vec2 worldPoint) const {
  return before.linear + before.angular * Perpendicular(worldPoint - FromBox(box->GetWorldCenter()));
}

void Body::BeginStep() {
  previous = TruePose();
  if (targetPosition || targetRadians) SteerToTarget();
  before = BoxMotion();
  if (force != Vec2() || torque != 0) {
    box->ApplyForceToCenter(ToBox(std::exchange(force, {})), true);
    box->ApplyTorque(std::exchange(torque, 0), true);
  }
}

void Body::SteerToTarget() {
  Motion motion = unsteered = BoxMotion();
  if (targetRadians) {
    motion.angular = WrapAngle((*targetRadians - previous.radians) * kRadToDeg) * kDegToRad / Time::kStep;
    torque = 0;
    box->SetAngularDamping(0);
  }
  if (targetPosition) {
    const b2Transform end(ToBox(*targetPosition), b2Rot(previous.radians + motion.angular * Time::kStep));
    motion.linear = FromBox(b2Mul(end, box->GetLocalCenter()) - box->GetWorldCenter()) / Time::kStep;
    force = {};
    box->SetLinearDamping(0);
    box->SetGravityScale(0);
  }
  SetMotion(motion);
}

void Body::StopSteering() {
  Motion motion = BoxMotion();
  if (std::exchange(targetPosition, std::nullopt)) motion.linear = unsteered.linear;
  if (std::exchange(targetRadians, std::nullopt)) motion.angular = unsteered.angular;
  Configure();
  SetMotion(motion);
}

void Body::EndStep() {
  if (targetPosition || targetRadians) StopSteering();
  NoteMotion();
  NotePose();
  const Pose pose = TruePose();
  moving = pose != previous;
  if (!moving) return;
  // Farther than any motion or any narrowed joint takes a body in a step, a diverging solve flung it, and
  // would fling it further in each step to come.
  const bool flung = !(DistanceSquared(pose.position, previous.position) <= kMaxStepTravel * kMaxStepTravel);
  if (flung || !std::isfinite(pose.radians)) [[unlikely]] {
    // The solver overflowed, which spreads through the whole island, static bodies included. Start afresh
    // from the pose before the step, without the impulses that the joints remember. One flung again in the
    // very next step is flung by what holds it, which breaks.
    if (std::exchange(healedInStep, Time::StepCount()) == Time::StepCount() - 1) BreakJoints();
    UnbuildJoints();
    previous = {Bounded(previous.position, kMaxCoordinate), Bounded(previous.radians, kMaxCoordinate)};
    Recover(*box, ToBox(previous.position), previous.radians);
    Place(previous);
    NoteMotion();
  } else if (core.shape && owner.IsDynamic()) {
    StopAtFirstImpact(*this);
    NotePose();
  }
  Show(1);
}

void Body::Recover(b2Body& box, b2Vec2 position, float radians) {
  for (b2ContactEdge* edge = box.GetContactList(); edge; edge = edge->next) {
    b2Manifold& manifold = *edge->contact->GetManifold();
    for (int i = 0; i < manifold.pointCount; ++i) {
      manifold.points[i].normalImpulse = 0;
      manifold.points[i].tangentImpulse = 0;
    }
  }
  box.SetTransform(position, radians);
  if (box.GetType() == b2_staticBody) {
    // Box2D refuses a static body a new velocity, which would spread the overflow to all it touches later.
    // Only a change of type clears it.
    box.SetType(b2_kinematicBody);
    box.SetType(b2_staticBody);
  } else {
    box.SetLinearVelocity({0, 0});
    box.SetAngularVelocity(0);
  }
}

void Body::Show(float fraction) {
  Pose pose = TruePose();
  const bool between = fraction < 1 && owner.interpolated;
  if (between) {
    pose = {Lerp(previous.position, pose.position, fraction), Lerp(previous.radians, pose.radians, fraction)};
  }
  if (pose == shown) return;
  shown = pose;
  // Right after a step or a move, the Box2D body is at hand.
  const b2Rot turn = between ? b2Rot(pose.radians) : box->GetTransform().q;
  owner.object->SetSimulatedPose(pose.position, pose.radians * kRadToDeg, {turn.c, turn.s});
}

}  // namespace engine::solver
