/*
 * Holds each stabbed body with one friction joint. A pass marks every connection for deletion,
 * clears the mark on those whose body still touches the edge, opens new ones that Bite accepts,
 * and releases what stays marked. While a connection lasts, its collider and the edge ignore each
 * other, so each such request must be paired with its undoing. Snapshots store only victim
 * identities, from which loading builds the joints again through SoftConnect.
 */
#include "weapons/melee/soft_blade.h"

#include "core/ignore_collision.h"
#include "core/messages.h"
#include "core/physical/physical_behaviour.h"
#include "core/utils/random.h"
#include "engine/physics/physics.h"
#include "engine/reflect/describe.h"
#include "state/serialise_instructions.h"

namespace game {
namespace {

constexpr float kSliceChance = 0.005f;
constexpr float kSliceChancePerCharge = 0.1f;
/// Until the next step sets the real one.
constexpr float kRestoredStrength = 2;
/// The solver keeps colliders in contact up to this far apart.
constexpr float kContactGap = 0.025f;

/// An exact overlap would miss whatever the edge is only pressed against.
Overlaps CollidersTouching(Ref<Collider> edge, LayerMask layers, int limit) {
  // A disabled edge touches nothing, so the next pass releases every victim.
  if (!edge->IsActiveAndEnabled()) return {};
  const Bounds area = edge->WorldBounds().Grown(kContactGap);
  Overlaps touching;
  // The box only preselects, and the measured separation decides. The limit counts just the
  // colliders that pass, including the blade's own, which the caller skips later.
  for (Ref<Collider> near : physics::OverlapBox((area.min + area.max) * 0.5f, area.max - area.min, 0,
                                                QueryFilter(layers).WithoutTriggers()))
    if (std::ssize(touching) < limit && near != edge && edge->SeparationFrom(near).distance <= kContactGap)
      touching.push_back(near);
  return touching;
}

}  // namespace

COMPONENT(SoftBlade) {
  type.Saved(FIELDS(SerialisableVictims));
  type.Authored(FIELDS(PhysicalBehaviour, LayerMask));
  type.Receives<msg::OnBeforeSerialise>(&SoftBlade::OnBeforeSerialise);
  type.Receives<msg::OnAfterDeserialise>(&SoftBlade::OnAfterDeserialise);
}

// A connection that has lost any of the three keeps its mark in the pass and is released at its
// end.
bool SoftBlade::SoftConnection::IsIntact() const { return joint && phys && coll; }

void SoftBlade::SoftConnection::Grip(Vec2 point, float strength) const {
  // The joint sits on the victim's object, so the anchor goes into the victim's space.
  joint->SetAnchor(phys->object->InverseTransformPoint(point));
  joint->SetMaxForce(strength);
  joint->SetMaxTorque(strength);
}

// The pointer holds only until the list changes: SoftConnect may reallocate it and ReleaseMarked
// shifts its entries.
SoftBlade::SoftConnection* SoftBlade::FindConnection(Ref<game::PhysicalBehaviour> victim) {
  for (SoftConnection& connection : softConnections)
    if (connection.phys == victim) return &connection;
  return nullptr;
}

Vec2 SoftBlade::GetHitPoint(const Collider& collider) const {
  return Edge()->ClosestPoint(collider.ClosestPoint(object->Position()));
}

bool SoftBlade::ProcessSoftConnections(bool shouldCut, float connectionStrength) {
  for (SoftConnection& connection : softConnections) connection.shouldBeDeleted = true;

  bool held = false;
  const Ref<GameObject> ownRoot = object->Root();
  for (Ref<Collider> collider : CollidersTouching(Edge(), LayerMask, maxOverlaps)) {
    const auto body = game::PhysicalBehaviour::Of(collider->object);
    if (!body || collider->object->IsWithin(ownRoot)) continue;
    OnTouch(*body);
    // Connections are found by body, not collider, so any touching collider of a victim keeps it
    // held. Several of them make OnTouch and OnHold run more than once in a pass.
    if (SoftConnection* connection = FindConnection(body)) {
      if (!connection->IsIntact()) continue;
      connection->shouldBeDeleted = false;
      held = true;
      const Vec2 point = GetHitPoint(*connection->coll);
      connection->Grip(point, connectionStrength);
      OnHold(*body, point);
    } else if (shouldCut && Bite(*body, collider)) {
      SoftConnect(*body, collider, connectionStrength);
    }
  }
  ReleaseMarked();
  return held;
}

void SoftBlade::SoftConnect(game::PhysicalBehaviour& victim, Ref<Collider> collider, float strength) {
  const Vec2 point = GetHitPoint(*collider);
  const SoftConnection connection{victim.object->AddComponent<FrictionJoint>(), &victim, collider};
  // Leaves the two bodies able to collide elsewhere. Only the entered collider and the edge are
  // exempted, by the request below.
  connection.joint->SetCollideConnected(true);
  connection.joint->SetConnectedBody(PhysicalBehaviour->rigidbody);
  connection.Grip(point, strength);
  IgnoreCollisionStackController::RequestIgnoreCollision(collider, Edge());
  // The new entry starts unmarked and so survives the release at the end of this pass. It is
  // stored before OnEnter, which can already count it.
  softConnections.push_back(connection);
  OnEnter(victim, point);
}

void SoftBlade::ReleaseMarked() {
  std::erase_if(softConnections, [this](const SoftConnection& connection) {
    if (!connection.shouldBeDeleted) return false;
    // Undone first, while the connection still names the collider that was exempted.
    IgnoreCollisionStackController::RequestDontIgnoreCollision(connection.coll, Edge());
    Destroy(connection.joint);
    return true;
  });
}

void SoftBlade::ReleaseAll() {
  for (SoftConnection& connection : softConnections) connection.shouldBeDeleted = true;
  ReleaseMarked();
}

bool SoftBlade::TrySlice(game::PhysicalBehaviour& victim) const {
  // Charge 0 gives 0.5% per call and charge 1 gives 10.5%.
  if (!Utils::Chance(kSliceChance + kSliceChancePerCharge * PhysicalBehaviour->Charge())) return false;
  victim.object->Broadcast<msg::Slice>();
  return true;
}

void SoftBlade::OnBeforeSerialise() {
  // Without this, each further save would add the same victims again.
  SerialisableVictims.clear();
  for (const SoftConnection& connection : softConnections) {
    if (connection.shouldBeDeleted || !connection.IsIntact()) continue;
    const auto identity = connection.phys->object->GetComponent<SerialisableIdentity>();
    if (!identity) LogWarning("{} victim with invalid or non-existent ID", logName);
    // A victim without an identity still takes an entry, holding a default Guid.
    SerialisableVictims.push_back(identity ? identity->UniqueIdentity : Guid{});
  }
}

void SoftBlade::OnAfterDeserialise(const std::vector<Ref<GameObject>>& rebuilt) {
  // The entered collider is not saved, so the body's first one stands in for it. An identity
  // listed twice still yields one joint.
  for (const Guid& identity : SerialisableVictims) {
    const auto victim = FindBodyByIdentity(rebuilt, identity);
    if (!victim)
      LogWarning("{} victim with ID {} does not exist", logName, identity.ToString());
    else if (victim->colliders.empty() || !victim->colliders.front())
      LogWarning("Stab victim is null");
    else if (!FindConnection(victim))
      SoftConnect(*victim, victim->colliders.front(), kRestoredStrength);
  }
}

}  // namespace game
