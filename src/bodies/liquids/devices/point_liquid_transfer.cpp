/*
 * Moves liquid from the holder on its object into a holder at one point in the world. Creation
 * looks up the holder and the body, each physics step asks whether the body is in continuous use,
 * and the pour finds its target afresh on every call.
 */
#include "bodies/liquids/devices/point_liquid_transfer.h"

#include "bodies/liquids/blood_container.h"
#include "core/physical/physical_behaviour.h"
#include "engine/physics/collider.h"
#include "engine/physics/queries.h"
#include "engine/reflect/describe.h"

namespace game {
namespace {

/// A holder this full takes no more, unless it may overflow.
constexpr float kFull = 0.999f;

}  // namespace

ENUM(PointLiquidTransferBehaviour::PointSpace, World, Self);

COMPONENT(PointLiquidTransferBehaviour) {
  type.Authored(FIELDS(Point, Space, UnitsPerSecond, Layers));
  type.Operations(METHODS(Transfer));
}

void PointLiquidTransferBehaviour::OnCreate() {
  bloodContainer = object->GetComponent<BloodContainer>();
  physicalBehaviour = object->GetComponent<PhysicalBehaviour>();
}

void PointLiquidTransferBehaviour::OnPhysicsStep() {
  if (physicalBehaviour && physicalBehaviour->IsBeingUsedContinuously()) Transfer(Time::Delta());
}

Vec2 PointLiquidTransferBehaviour::GetPoint() const {
  return Space == PointSpace::Self ? object->TransformPoint(Point) : Point;
}

void PointLiquidTransferBehaviour::Transfer(float seconds) {
  if (!bloodContainer) return;
  const Overlaps hits = physics::OverlapPoint(GetPoint(), QueryFilter(Layers).AtMost(1));
  // Without the second test, a point inside the object's own collider would pour the holder into
  // itself.
  if (hits.empty() || hits.front()->object == object) return;
  const Ref<BloodContainer> target = hits.front()->object->GetComponent<BloodContainer>();
  if (!target || (target->ScaledLiquidAmount() >= kFull && !target->AllowsOverflow())) return;
  bloodContainer->TransferTo(UnitsPerSecond * seconds, *target);
}

}  // namespace game
