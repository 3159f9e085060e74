#include "world/maps/props/launch_plate.h"

#include "core/messages.h"
#include "core/physical/physical_behaviour.h"
#include "engine/audio/audio_source.h"
#include "engine/physics/joint.h"
#include "engine/reflect/describe.h"

namespace game {
namespace {

/// The kick, in degrees per second, and what each unit of charge adds to it.
constexpr float kKickSpeed = -800;
constexpr float kKickPerCharge = -20;
constexpr float kKickSeconds = 2;
constexpr float kResetSeconds = 1;

}  // namespace

COMPONENT(LaunchPlateBehaviour) {
  type.Authored(FIELDS(launchJoint, phys, audio));
  type.Runtime(FIELDS(isBusy));
  type.Operations(METHODS(SetMotorSpeed));
  type.Receives<msg::Use>(&LaunchPlateBehaviour::Use);
}

void LaunchPlateBehaviour::Use() {
  if (enabled) StartRoutine(Launch());
}

void LaunchPlateBehaviour::SetMotorSpeed(float speed) { launchJoint->SetMotorSpeed(speed); }

Routine LaunchPlateBehaviour::Launch() {
  if (isBusy) co_return;
  isBusy = true;
  launchJoint->SetUseMotor(true);
  if (audio) audio->Play();
  // A mirrored plate turns the other way.
  SetMotorSpeed((kKickPerCharge * phys->Charge() + kKickSpeed) * object->Root()->LocalScale().x);
  co_await Seconds(kKickSeconds);
  launchJoint->SetUseMotor(false);
  co_await Seconds(kResetSeconds);
  isBusy = false;
}

}  // namespace game
