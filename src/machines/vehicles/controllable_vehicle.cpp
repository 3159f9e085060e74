/*
 * Hands a vehicle's throttle to two on-screen buttons and later gives it back. The first frame
 * finds the parts and remembers the normal throttle in `speed`; a menu press or a control message
 * then goes through `Control`, which either starts the drive at zero and shows the panel, or stops
 * the drive and restores `speed`. The buttons reach the vehicle through the virtual `Drive`, so
 * the bike reuses the whole sequence and overrides only the steps that touch its motor.
 */
#include "machines/vehicles/controllable_vehicle.h"

#include <algorithm>

#include "core/global.h"
#include "core/messages.h"
#include "core/physical/physical_behaviour.h"
#include "engine/physics/joint.h"
#include "engine/reflect/describe.h"
#include "frontend/mobile/joystick.h"
#include "interaction/context_menu/context_menu_options.h"
#include "interaction/selection/selection_controller.h"
#include "machines/signals/activation_propagation.h"
#include "machines/vehicles/car.h"
#include "machines/vehicles/ebike.h"
#include "world/view/camera_control.h"

namespace game {
namespace {

/// From the bottom left of the screen, in canvas units.
constexpr Vec2 kPanelOffset{298, 279};

void SendGreenUse(GameObject& target) {
  target.Send<msg::Use>(ActivationPropagation::FromUser(ActivationPropagation::Green, &target));
}

}  // namespace

COMPONENT(ControlableVehicle) {
  // `speed` is saved too, because under control the car's own `MotorSpeed` holds 0 or a button's
  // throttle.
  type.Saved(FIELDS(controlling, speed));
  type.Runtime(FIELDS(phys, carBehaviour, joystick));
  type.Receives<msg::Control>(&Self::Control);
}

void ControlableVehicle::OnFirstFrame() {
  FindParts();
  // A copy or a save made under control keeps the throttle from before, and is let go at once.
  if (controlling) {
    controlling = false;
    EndControl();
  } else {
    // The throttle is read once, here, before taking control can overwrite it.
    TakeSpeed();
  }
  AddContextMenuButton(this, {"control_butt", "Control", "Toggle controlling", [this] {
                                controlling = !controlling;
                                Control(controlling);
                              }});
}

void ControlableVehicle::FindParts() {
  phys = object->GetComponentInChildren<PhysicalBehaviour>();
  carBehaviour = object->GetComponentInChildren<CarBehaviour>();
}

void ControlableVehicle::TakeSpeed() {
  if (carBehaviour) speed = carBehaviour->MotorSpeed;
}

void ControlableVehicle::Control(bool on) {
  if (!on) {
    controlling = false;
    return EndControl();
  }
  BeginControl();
  HandOverDrive();
}

void ControlableVehicle::HandOverDrive() {
  if (!carBehaviour) return;
  // Cleared before the signal so that the signal switches the engine on even if it was already
  // running; `EndControl` sets it to true for the opposite result.
  carBehaviour->Activated = false;
  carBehaviour->MotorSpeed = 0;
  SendGreenUse(*carBehaviour->object);
}

void ControlableVehicle::BeginControl() {
  controlling = true;
  ToggleCameraFollowing();
  ShowController();
}

void ControlableVehicle::EndControl() {
  if (!carBehaviour) return;
  carBehaviour->Activated = true;
  SendGreenUse(*carBehaviour->object);
  // A broken engine refuses the signal.
  carBehaviour->Activated = false;
  carBehaviour->MotorSpeed = speed;
}

void ControlableVehicle::Drive(float throttle) {
  if (carBehaviour) carBehaviour->MotorSpeed = throttle;
}

void ControlableVehicle::ToggleCameraFollowing() const {
  if (!Global::main || !Global::main->CameraControlBehaviour || !SelectionController::Main) return;
  auto& followed = Global::main->CameraControlBehaviour->CurrentlyFollowing;
  const SelectionController::Bodies selected = SelectionController::Main->LiveObjects();
  // An empty selection also passes this test, but then nothing is erased or added below and the
  // followed list stays as it was.
  const bool all = std::ranges::all_of(selected, [&](const Ref<PhysicalBehaviour>& body) {
    return std::ranges::find(followed, body) != followed.end();
  });
  const bool wasFollowing = !followed.empty() && all;
  // Erasing first prevents duplicates. With A followed and A and B selected, A is erased and both
  // are added; the next call finds both followed and erases both.
  for (const Ref<PhysicalBehaviour>& body : selected) std::erase(followed, body);
  if (!wasFollowing) followed.insert(followed.end(), selected.begin(), selected.end());
}

void ControlableVehicle::ShowController() {
  if (joystick || !JoystickController::main) return;
  const Ref<GameObject> panel =
      JoystickController::main->Create(Load<Prefab>("2 buttons joystick"), {0, 0}, kPanelOffset);
  joystick = panel->GetComponent<Joystick>();
  joystick->SetTarget(phys);
  // The panel may outlive the vehicle.
  const Ref<ControlableVehicle> self = this;
  const auto hold = [self](float sign) {
    return [self, sign] {
      // `speed` is read at each press, not when the panel is built. With `speed` 5, button 0 calls
      // `Drive(-5)`, button 1 `Drive(5)`, and letting go of either `Drive(0)`.
      if (self) self->Drive(sign * self->speed);
    };
  };
  const auto release = [self] {
    if (self) self->Drive(0);
  };
  if (joystick->Buttons.size() >= 2) {
    joystick->Buttons[0]->AddTriggers(hold(-1), release);
    joystick->Buttons[1]->AddTriggers(hold(1), release);
  }
}

// ---- The bike

COMPONENT(ControlableBike) { type.Runtime(FIELDS(bike)); }

void ControlableBike::FindParts() {
  // The base call is still needed: it finds `phys`, which the panel takes as its target.
  ControlableVehicle::FindParts();
  bike = object->GetComponentInChildren<EBikeBehaviour>();
}

void ControlableBike::TakeSpeed() {
  if (bike) speed = bike->Speed;
}

void ControlableBike::HandOverDrive() {
  if (!bike) return;
  bike->Activated = false;
  if (bike->Hinge) bike->Hinge->SetMotorSpeed(0);
  SendGreenUse(*bike->object);
}

void ControlableBike::EndControl() {
  if (!bike) return;
  bike->Activated = true;
  SendGreenUse(*bike->object);
  // While controlled, the buttons change only the hinge's motor, so restoring this field alone
  // would leave the wheel at the last button's speed.
  bike->Speed = speed;
  // Back to the motor's own speed, so that a signal drives the bike again.
  bike->UpdateMotor();
}

// The buttons give the wheel's motor the opposite sign to a car's throttle: button 0 +`speed`, button 1
// -`speed`.
void ControlableBike::Drive(float throttle) {
  if (bike && bike->Hinge) bike->Hinge->SetMotorSpeed(-throttle);
}

}  // namespace game
