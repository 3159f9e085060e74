#include "machines/mechanisms/vibration.h"

#include <cmath>

#include "core/physical/physical_behaviour.h"
#include "engine/physics/rigidbody.h"
#include "engine/reflect/describe.h"

namespace game {

COMPONENT(VibrationBehaviour) { type.Authored(FIELDS(VibrateForce, VibrateRotationSpeed)); }

void VibrationBehaviour::OnCreate() { body = object->GetComponent<PhysicalBehaviour>(); }

Vec2 VibrationBehaviour::ForceVector() const {
  const float angle = Time::Now() * VibrateRotationSpeed;
  return VibrateForce * Vec2{std::cos(angle), std::sin(angle)};
}

void VibrationBehaviour::OnPhysicsStep() {
  if (VibrateForce == 0 || !body) return;
  body->rigidbody->AddRelativeForce(ForceVector());
}

}  // namespace game
