/*
 * Steers a hinge by setting its motor speed in proportion to the angle still to go, so the speed
 * is right only for the rotation at the time of the call.
 */
#include "machines/aircraft/propeller.h"

#include "core/utils/numbers.h"
#include "engine/physics/joint.h"
#include "engine/physics/rigidbody.h"
#include "engine/reflect/describe.h"

namespace game {

COMPONENT(PropellerBehaviour) {
  type.Authored(FIELDS(hinge));
  type.Runtime(FIELDS(rigidbody));
}

void PropellerBehaviour::OnCreate() { rigidbody = object->GetComponent<Rigidbody>(); }

void PropellerBehaviour::SetMotorAngle(float targetAngle, float speed) {
  if (!hinge) return;
  float delta = Utils::NormaliseAngle(targetAngle - object->Rotation());
  // Chooses the short way round: from 10 to 350 degrees the difference is 340, which becomes -20.
  if (delta > 180) delta -= 360;
  hinge->SetMotorSpeed(-speed * delta);
}

}  // namespace game
