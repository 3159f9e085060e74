#pragma once

#include "core/prelude.h"

namespace engine {
class HingeJoint;
class Rigidbody;
}  // namespace engine

namespace game {

/// A propeller on a motorised hinge that turns it toward a commanded angle.
class PropellerBehaviour : public Component {
 public:
  /// Its own, taken when it is created.
  Ref<Rigidbody> rigidbody;
  Ref<HingeJoint> hinge;

  void OnCreate() override;
  /// Sets the hinge's motor to turn it toward `targetAngle` (degrees), faster by `speed` per degree away.
  void SetMotorAngle(float targetAngle, float speed);
};

}  // namespace game
