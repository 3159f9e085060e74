#include "core/joints/custom_fixed_constraint.h"

#include "core/utils/numbers.h"
#include "engine/physics/rigidbody.h"
#include "engine/reflect/describe.h"

namespace game {

COMPONENT(CustomFixedConstrainedBehaviour) {
  type.Saved(FIELDS(Other, LocalPosition, RelativeAngle, AutoAnchor));
}

void CustomFixedConstrainedBehaviour::OnCreate() { rb = object->GetComponent<Rigidbody>(); }

void CustomFixedConstrainedBehaviour::OnFirstFrame() {
  if (!AutoAnchor || !Other) return;
  LocalPosition = rb->LocalPoint(Other->Position());
  RelativeAngle = DeltaAngle(rb->Rotation(), Other->Rotation());
}

void CustomFixedConstrainedBehaviour::OnPhysicsStep() {
  if (!Other) return;
  // Aims at where the carrier will be after this step, or the other body would trail it visibly.
  const Vec2 point = rb->WorldPoint(LocalPosition);
  Other->MovePosition(point + rb->VelocityAt(point) * Time::kStep);
  Other->MoveRotation(Utils::NormaliseAngle(rb->Rotation() + rb->AngularVelocity() * Time::kStep + RelativeAngle));
}

}  // namespace game
