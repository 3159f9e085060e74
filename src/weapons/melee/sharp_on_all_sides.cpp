/*
 * Checks in each physics step whether the tip is fast enough to cut, then leaves the contacts to
 * the soft-blade base, which calls back Bite for a new body and OnEnter once it is joined.
 */
#include "weapons/melee/sharp_on_all_sides.h"

#include "core/messages.h"
#include "core/physical/physical_behaviour.h"
#include "engine/physics/physics.h"
#include "engine/reflect/describe.h"

namespace game {
namespace {

constexpr float kCuttingStrength = 10;

}  // namespace

COMPONENT(SharpOnAllSidesBehaviour) {
  type.Authored(FIELDS(SharpCollider, ConnectionStrength, MinSpeed, MinSoftness, Tip));
}

void SharpOnAllSidesBehaviour::OnPhysicsStep() {
  const bool cuts = Length(PhysicalBehaviour->rigidbody->VelocityAt(object->TransformPoint(Tip))) > MinSpeed;
  // A slow blade still needs this pass while it has victims, as it renews their grip and drops
  // those no longer touched. Cutting lowers the grip from the default 300 to 10.
  if (cuts || VictimCount() > 0) ProcessSoftConnections(cuts, cuts ? kCuttingStrength : ConnectionStrength);
}

bool SharpOnAllSidesBehaviour::Bite(game::PhysicalBehaviour& body, Ref<Collider>) {
  return body.Properties->Softness >= MinSoftness;
}

void SharpOnAllSidesBehaviour::OnEnter(game::PhysicalBehaviour& victim, Vec2 point) {
  const Stabbing stab{PhysicalBehaviour, &victim, Normalised(object->Position() - victim.object->Position()),
                      point};
  victim.object->Send<msg::Stabbed>(stab);
  object->Send<msg::Lodged>(stab);
}

}  // namespace game
