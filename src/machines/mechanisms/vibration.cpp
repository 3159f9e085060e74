/*
 * Pushes the body found at creation with a force of fixed size whose direction circles with the
 * game clock, once per physics step; a zero force or missing body skips the push.
 */
#include "machines/mechanisms/vibration.h"

#include <cmath>

#include "engine/physics/rigidbody.h"
#include "engine/reflect/describe.h"

namespace game {

COMPONENT(VibrationBehaviour) { type.Saved(FIELDS(VibrateForce, VibrateRotationSpeed)); }

void VibrationBehaviour::OnCreate() { rb = object->GetComponent<Rigidbody>(); }

Vec2 VibrationBehaviour::ForceVector() const {
  const float angle = Time::Now() * VibrateRotationSpeed;
  return VibrateForce * Vec2{std::cos(angle), std::sin(angle)};
}

void VibrationBehaviour::OnPhysicsStep() {
  if (VibrateForce == 0 || !rb) return;
  rb->AddRelativeForce(ForceVector());
}

}  // namespace game
