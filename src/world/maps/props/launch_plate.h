#pragma once

#include "core/prelude.h"

namespace engine {
class AudioSource;
class HingeJoint;
}  // namespace engine

namespace game {

class PhysicalBehaviour;

/// A hinged plate that flings up whatever lies on it when used, harder the more charge it holds. It takes
/// three seconds to be ready again.
class LaunchPlateBehaviour : public Component {
 public:
  Ref<HingeJoint> launchJoint;
  Ref<PhysicalBehaviour> phys;
  Ref<AudioSource> audio;
  bool isBusy = false;

  void OnFirstFrame() override { isBusy = false; }
  void Use();
  /// In degrees per second. Keeps the motor's torque.
  void SetMotorSpeed(float speed);

 private:
  Routine Launch();
};

}  // namespace game
