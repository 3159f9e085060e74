/*
 * Drives the wheel joints of a car as motors and plays the engine sounds that go with it. Signals,
 * menu buttons, pulses and water change Activated, Health and the sign of MotorSpeed; every frame
 * these are turned into a speed for each joint that still holds, and the average speed sets the
 * loudness of the loop. WheelJoints and WheelJointState are parallel lists: a broken joint keeps
 * its place and is marked false, so the indices stay matched. Breaking the engine goes through
 * SwitchOff, so that the sound stops with it.
 */
#include "machines/vehicles/car.h"

#include <algorithm>

#include "core/global.h"
#include "core/ignore_collision.h"
#include "core/messages.h"
#include "core/physical/physical_behaviour.h"
#include "engine/audio/audio_source.h"
#include "engine/physics/collider.h"
#include "engine/physics/collision.h"
#include "engine/physics/joint.h"
#include "engine/reflect/describe.h"
#include "interaction/context_menu/context_menu_options.h"
#include "machines/signals/activation_propagation.h"

namespace game {
namespace {

constexpr float kLoudestDistance = 100;
constexpr float kQuietestLoop = 0.2f;  // of the loop's volume, however slowly the wheels turn
constexpr float kCurveTimeScale = 0.25f;

}  // namespace

COMPONENT(CarBehaviour) {
  type.Saved(FIELDS(WheelJointState, MotorSpeed, WheelJointStrengthMultiplier, Activated, WaterProof,
                    EngineLoudness, IsBrakeEngaged, Health, CollideWithChildren));
  type.Authored(FIELDS(AccelerationCurve, EngineStartup, EngineShutoff, EngineLoop, Phys, OnRepair,
                       audioSourcePosition));
  type.Runtime(FIELDS(WheelJoints));
  type.Runtime(GETTERS(LoopVolume));
  type.Operations(METHODS(SetHealth, ReverseGear, OnEMPHit));
  type.Receives<msg::Use>(&Self::Use);
  type.Receives<msg::OnEMPHit>(&Self::OnEMPHit);
  type.Receives<msg::OnJointBreak2D>(&Self::OnJointBreak2D);
}

void CarBehaviour::OnCreate() {
  if (!audioSourcePosition) audioSourcePosition = object;
  // Two sources are made, so that stopping the loop does not cut off the shutdown sound. Neither
  // plays by itself; ChangeSound starts them.
  const auto addSource = [this](bool loop) {
    const Ref<AudioSource> source = audioSourcePosition->AddComponent<AudioSource>();
    source->playOnCreation = false;
    source->loop = loop;
    if (loop) source->clip = EngineLoop;
    source->spatialBlend = 1;
    source->minDistance = EngineLoudness;
    source->maxDistance = kLoudestDistance;
    if (Global::main) Global::main->AddAudioSource(source);
    return source;
  };
  loopSource = addSource(true);
  oneShotSource = addSource(false);

  WheelJoints.clear();
  for (Ref<WheelJoint> joint : object->GetComponentsInChildren<WheelJoint>(Search::IncludeInactive)) {
    // A multiplier of 2 lets a joint hold up to 30000 newtons.
    joint->breakForce = WheelJointStrengthMultiplier * kWheelJointStrength;
    WheelJoints.push_back(joint);
  }
  WheelJointState.assign(WheelJoints.size(), true);
  if (!Phys) Phys = object->GetComponent<PhysicalBehaviour>();
}

void CarBehaviour::OnFirstFrame() {
  AddContextMenuButtons();
  // A saved list may be of another length than this car's joints.
  WheelJointState.resize(WheelJoints.size(), true);
  // A joint that was saved as broken is whole again after loading; a break force of 0 makes it
  // give way once more.
  if (!CollideWithChildren) {
    for (size_t i = 0; i < WheelJoints.size(); ++i)
      if (!WheelJointState[i] && WheelJoints[i]) WheelJoints[i]->breakForce = 0;
    IgnoreOwnCollisions();
  }
  ChangeSound();
}

void CarBehaviour::IgnoreOwnCollisions() const {
  const auto colliders = object->GetComponentsInChildren<Collider>(Search::IncludeInactive);
  // Starting at i + 1 asks for each pair once: four colliders on four objects make six requests.
  // Colliders on the same object are passed over.
  for (size_t i = 0; i < colliders.size(); ++i)
    for (size_t j = i + 1; j < colliders.size(); ++j)
      if (colliders[i]->object != colliders[j]->object)
        IgnoreCollisionStackController::RequestIgnoreCollision(colliders[i], colliders[j]);
}

void CarBehaviour::AddContextMenuButtons() {
  AddContextMenuButton(this, {"reverseCar", "Reverse gear", "Reverse vehicle", [this] { ReverseGear(); }});
  AddContextMenuButton(this, {"toggleBreak",
                              [this] {
                                return IsBrakeEngaged ? "<color=blue><u>Disengage parking brakes"
                                                      : "Engage parking brakes";
                              },
                              "Toggle parking brakes", [this] { IsBrakeEngaged = !IsBrakeEngaged; }});
  AddContextMenuButton(this,
                       {"repairEngine", [this] { return Health > 0 ? "Break engine" : "Repair engine"; },
                        "Repair or break the engine",
                        [this] {
                          // Read before Health changes, since IsBroken would give the opposite
                          // answer afterwards. A repair does not start the engine.
                          const bool repairing = IsBroken();
                          Health = repairing ? 1 : -1;
                          if (repairing)
                            OnRepair();
                          else
                            SwitchOff();
                        }});
}

void CarBehaviour::Use(const ActivationPropagation& signal) {
  if (IsBroken() || !enabled) return;
  if (signal.Channel == ActivationPropagation::Red) return ReverseGear();
  // Restarts the throttle curve, so the car pulls away from its beginning.
  time = 0;
  Activated = !Activated;
  ChangeSound();
}

void CarBehaviour::ChangeSound() {
  if (Activated) {
    if (!loopSource->IsPlaying()) loopSource->Play();
    oneShotSource->PlayOneShot(EngineStartup);
  } else {
    loopSource->Stop();
    oneShotSource->PlayOneShot(EngineShutoff);
  }
}

void CarBehaviour::SwitchOff() {
  // Water calls this every frame once the engine is broken; without the test the shutdown sound
  // would start anew each time.
  if (!Activated) return;
  Activated = false;
  ChangeSound();
}

void CarBehaviour::OnEMPHit() {
  Health = IsBroken() ? 1 : -1;
  // Asks again after the change: true now means that this hit broke the engine.
  if (IsBroken()) SwitchOff();
}

void CarBehaviour::SetHealth(float health) {
  Health = health;
  if (IsBroken()) SwitchOff();
}

void CarBehaviour::OnJointBreak2D(Ref<Joint> joint) {
  const auto found = std::find(WheelJoints.begin(), WheelJoints.end(), joint);
  // Joints other than the wheels' also end up here, and are ignored.
  if (found == WheelJoints.end()) return;
  WheelJointState.resize(WheelJoints.size(), true);
  WheelJointState[found - WheelJoints.begin()] = false;
  // The wheel rolls away as an object of its own.
  if (const Ref<Rigidbody> wheel = (*found)->ConnectedBody()) wheel->object->SetParent(nullptr);
}

void CarBehaviour::OnFrame() {
  time += Time::Delta();
  if (Phys && Phys->Wetness > 0 && !WaterProof) {
    // From a health of 1 the engine lasts about two seconds in the wet.
    Health -= kWaterDamagePerSecond * Time::Delta();
    if (IsBroken()) SwitchOff();
  }

  // The boost takes the sign of the gear: a charge of 10 turns 1200 into 1700 and -1200 into
  // -1700.
  const float chargeBoost = Phys ? Phys->Charge() * std::copysign(kSpeedPerCharge, MotorSpeed) : 0;
  // Two seconds after the toggle the curve is read at 0.5. The world scale turns the drive round
  // on a mirrored car.
  const float throttle = AccelerationCurve.Evaluate(time * kCurveTimeScale) * object->WorldScale().x;
  float sum = 0;
  WheelJointState.resize(WheelJoints.size(), true);
  for (size_t i = 0; i < WheelJoints.size(); ++i) {
    const Ref<WheelJoint> joint = WheelJoints[i];
    if (!joint || !WheelJointState[i]) continue;
    // With the engine off, a motor at speed 0 is what holds the wheels as a brake; with neither,
    // they roll freely. A running engine drives even with the brake engaged.
    const bool motor = IsBrakeEngaged || Activated;
    joint->SetUseMotor(motor);
    if (!motor) continue;
    const float speed = Activated ? (MotorSpeed + chargeBoost) * throttle : 0;
    joint->SetMotorSpeed(speed);
    sum += speed;
  }
  // An idling engine and a car without wheels are heard at the quietest.
  const size_t count = WheelJoints.size();
  // Lost wheels still count in the average: of two wheels at 1200 with one gone, the loop plays at
  // 0.5. The tests for zero keep both divisions valid.
  loopSource->volume =
      count == 0 || MotorSpeed == 0
          ? kQuietestLoop
          : Max(std::abs(sum) / static_cast<float>(count) / std::abs(MotorSpeed), kQuietestLoop);
}

float CarBehaviour::LoopVolume() const { return loopSource ? loopSource->volume : kQuietestLoop; }

void CarBehaviour::OnDisable() {
  // Also lets go of the parking brake, which works through the same motors.
  for (const Ref<WheelJoint>& joint : WheelJoints)
    if (joint) joint->SetUseMotor(false);
  if (loopSource) loopSource->Stop();
}

}  // namespace game
