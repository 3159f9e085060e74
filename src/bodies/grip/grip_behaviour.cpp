#include "bodies/grip/grip_behaviour.h"

#include "core/ignore_collision.h"
#include "core/joints/parenting.h"
#include "core/messages.h"
#include "core/physical/physical_behaviour.h"
#include "core/utils/temperature.h"
#include "engine/physics/joint.h"
#include "engine/physics/queries.h"
#include "engine/physics/rigidbody.h"
#include "engine/reflect/describe.h"
#include "weapons/explosions/killzone.h"

namespace game {
namespace {

/// A dropped body this near the grip point still passes through the person.
constexpr float kStillInHand = 1;      // world units
constexpr float kRestoreInterval = 1;  // game seconds
constexpr int kRestoreChecks = 15;
constexpr float kHeatExchange = 0.02f;  // share per physics step
/// Beyond its reach, a hand takes nothing up, such as what a rebuilt copy names but was placed far away from.
constexpr float kBeyondReach = 10;  // world units past the grip radius

void IgnoreEachPair(std::span<const Ref<Collider>> held, std::span<const Ref<Collider>> own, bool ignore) {
  for (Ref<Collider> a : held)
    for (Ref<Collider> b : own)
      if (a && b && a != b) IgnoreCollisionStackController::IgnoreCollisionSubstituteMethod(a, b, ignore);
}

}  // namespace

COMPONENT(GripBehaviour) {
  type.Saved(FIELDS(CurrentlyHolding, GripPosition, GripRadius, isHolding, NearestHoldingPos, Anchor,
                    ConnectedAnchor, ShouldCreateGripZone));
  type.Runtime(FIELDS(PhysicalBehaviour, CollidersToIgnore, GripZone));
  type.Operations(METHODS(PickUpNearestObject, DropObject, SetRange));
  type.Receives<msg::Use>(&GripBehaviour::Use);
  type.Receives<msg::OnBeforeSerialise>(&GripBehaviour::OnBeforeSerialise);
}

void GripBehaviour::OnCreate() { PhysicalBehaviour = object->GetComponent<game::PhysicalBehaviour>(); }

void GripBehaviour::OnFirstFrame() {
  for (Ref<Collider> collider : object->Root()->GetComponentsInChildren<Collider>())
    CollidersToIgnore.push_back(collider);
  // A rebuilt copy takes up again what it held, at the same place.
  if (isHolding && CurrentlyHolding) Attach(CurrentlyHolding, NearestHoldingPos);

  if (ShouldCreateGripZone) {
    GripZone = Instantiate(Load<Prefab>("Prefabs/Killzone"), GripPoint(), 0, object);
    GripZone->SetName("Grip zone");
    if (const auto follow = GripZone->GetComponent<ParentConstraint>())
      follow->TranslationOffset = object->InverseTransformDirection(GripPoint() - object->Position());
    SetRange(GripRadius);
  }
}

void GripBehaviour::OnFrame() {
  if (isHolding && !CurrentlyHolding) DropObject();
}

void GripBehaviour::OnPhysicsStep() {
  if (!CurrentlyHolding) return;
  // What was carried off, as by a drag in a paused world, is let go of before the weld can fling it back.
  if (Distance(HeldPoint(), GripPoint()) > GripRadius) {
    DropObject();
    return;
  }
  if (PhysicalBehaviour) Utils::AverageTemperature(PhysicalBehaviour, CurrentlyHolding, kHeatExchange);
}

void GripBehaviour::Use(const ActivationPropagation& /*signal*/) {
  if (isHolding)
    DropObject();
  else
    PickUpNearestObject();
}

Vec2 GripBehaviour::GripPoint() const { return object->TransformPoint({GripPosition.x, GripPosition.y}); }

Vec2 GripBehaviour::HeldPoint() const {
  return CurrentlyHolding ? CurrentlyHolding->object->TransformPoint(NearestHoldingPos) : GripPoint();
}

Ref<PhysicalBehaviour> GripBehaviour::FindNearestHoldable(Vec2& holdingPoint) const {
  const Vec2 point = GripPoint();
  const Ref<GameObject> self = object->Root();
  Ref<game::PhysicalBehaviour> best;
  // A body without holding positions answers the largest float, and is never taken.
  float bestDistance = std::numeric_limits<float>::max();
  for (Ref<Collider> collider :
       physics::OverlapCircle(point, GripRadius, QueryFilter().AtMost(kSearchLimit))) {
    if (collider->object->Root() == self) continue;
    const Ref<game::PhysicalBehaviour> body = PhysicalBehaviour::Of(collider->object);
    if (!body) continue;
    float distance = 0;
    const Vec2 holding = body->GetNearestLocalHoldingPoint(point, distance);
    if (distance >= bestDistance) continue;
    best = body;
    bestDistance = distance;
    holdingPoint = holding;
  }
  return best;
}

void GripBehaviour::PickUpNearestObject() {
  Vec2 holding;
  const Ref<game::PhysicalBehaviour> nearest = FindNearestHoldable(holding);
  if (!nearest) return;
  NearestHoldingPos = holding;
  Attach(nearest, holding);
}

void GripBehaviour::Attach(Ref<game::PhysicalBehaviour> body, Vec2 holdingPoint) {
  GameObject& held = *body->object;
  const float distance = Distance(held.TransformPoint(holdingPoint), GripPoint());
  if (!(distance <= GripRadius + kBeyondReach)) {
    LogWarning("{} does not take up {}, {} units away", Describe(), held.Name(), distance);
    isHolding = false;
    CurrentlyHolding = nullptr;
    return;
  }
  isHolding = true;
  CurrentlyHolding = body;
  NearestHoldingPos = holdingPoint;
  held.SetPosition(held.Position() + GripPoint() - held.TransformPoint(holdingPoint));

  Destroy(joint);
  joint = object->AddComponent<FixedJoint>();
  joint->SetConnectedBody(body->rigidbody);
  joint->SetAnchor({GripPosition.x, GripPosition.y});
  joint->SetConnectedAnchor(holdingPoint);
  joint->SetCollideConnected(false);

  RefreshNoCollide(true);
  held.Send<msg::OnGripped>(Ref(this));
}

void GripBehaviour::RefreshNoCollide(bool ignore) {
  if (!CurrentlyHolding) return;
  IgnoreEachPair(CurrentlyHolding->object->GetComponentsInChildren<Collider>(), CollidersToIgnore, ignore);
}

void GripBehaviour::DropObject() {
  if (!isHolding) return;
  isHolding = false;
  // Let go of at once, though more steps may run before the weld is destroyed.
  if (joint) joint->enabled = false;
  Destroy(joint);
  if (!CurrentlyHolding) return;

  // Who hears that it was let go may still ask this hand what it held.
  const Ref<game::PhysicalBehaviour> dropped = CurrentlyHolding;
  StartRoutine(RestoreCollisions(dropped));
  dropped->beingHeldByGripper = false;
  dropped->object->Send<msg::OnDrop>(Ref(this));
  CurrentlyHolding = nullptr;
}

Routine GripBehaviour::RestoreCollisions(Ref<game::PhysicalBehaviour> dropped) {
  co_await Seconds(kRestoreInterval);
  for (int checks = kRestoreChecks; --checks > 0;) {
    // A body deleted in the meantime has nothing left to collide with.
    if (!dropped) co_return;
    if (Distance(dropped->object->Position(), GripPoint()) > kStillInHand) break;
    co_await Seconds(kRestoreInterval);
  }
  if (!dropped) co_return;
  IgnoreEachPair(dropped->object->GetComponentsInChildren<Collider>(), CollidersToIgnore, false);
}

void GripBehaviour::OnBeforeSerialise() {
  if (!joint) return;
  ConnectedAnchor = NearestHoldingPos = joint->ConnectedAnchor();
  Anchor = joint->Anchor();
  GripPosition.x = Anchor.x;
  GripPosition.y = Anchor.y;
}

void GripBehaviour::SetRange(float radius) {
  if (GripZone) ResizeKillzone(GripZone, radius);
}

}  // namespace game
