#include "core/joints/custom_fixed_constraint.h"

#include "core/utils/numbers.h"
#include "engine/physics/rigidbody.h"
#include "engine/reflect/describe.h"

namespace game {
namespace {

/// Within this distance of its place on a sleeping carrier, the other body is left to sleep as well.
constexpr float kRestingSlack = 0.005f;

}  // namespace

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
  const Vec2 position = point + rb->VelocityAt(point) * Time::kStep;
  const float angle =
      Utils::NormaliseAngle(rb->Rotation() + rb->AngularVelocity() * Time::kStep + RelativeAngle);
  if (!rb->IsAwake() && Distance(Other->Position(), position) < kRestingSlack) return;
  Other->MovePosition(position);
  Other->MoveRotation(angle);
}

}  // namespace game
