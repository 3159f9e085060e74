/*
 * Drives hinge joints by setting the speed and torque limit of their motors anew in each physics
 * step. The servo derives its speed from the angle still to go, so it settles at a target; the
 * rotor asks for a constant speed. Both use the charge of an optional body to raise the torque,
 * and both turn the motor on and off with the component itself, separately from Activated. Signals
 * and dialogs only change fields, which the next step picks up.
 */
#include "machines/mechanisms/motorised_hinge.h"

#include <cmath>
#include <string>

#include "core/messages.h"
#include "core/physical/physical_behaviour.h"
#include "core/utils/dialogs.h"
#include "core/utils/playing.h"
#include "engine/audio/audio_source.h"
#include "engine/physics/joint.h"
#include "engine/reflect/describe.h"
#include "engine/render/sprite_renderer.h"
#include "interaction/context_menu/context_menu_options.h"
#include "machines/signals/activation_propagation.h"

namespace game {
namespace {

/// Its label is the same however many are selected.
void AddButton(Ref<Component> owner, ContextMenuButton button) {
  // Read before the button is moved away on the next line, since its getter goes with it.
  std::string label = button.LabelGetter();
  AddContextMenuButton(owner, std::move(button)).LabelWhenMultipleAreSelected = std::move(label);
}

float ChargeOf(const Ref<PhysicalBehaviour>& body) { return body ? body->Charge() : 0; }

}  // namespace

COMPONENT(MotorisedHingeBehaviour) {
  type.Saved(FIELDS(Activated, Delta, Speed, Force));
  type.Authored(FIELDS(IndicatorArm, AudioSource, Hinge, PhysicalBehaviour, VolumeMultiplier));
  type.Operations(METHODS(SetDelta, ToggleActivation));
  type.Receives<msg::Use>(&MotorisedHingeBehaviour::Use);
}

void MotorisedHingeBehaviour::OnEnable() {
  if (Hinge) Hinge->SetUseMotor(true);
}

// The sound is stopped here because the physics step that would otherwise silence it belongs to
// the enabled component.
void MotorisedHingeBehaviour::OnDisable() {
  if (Hinge) Hinge->SetUseMotor(false);
  if (AudioSource) AudioSource->Stop();
}

void MotorisedHingeBehaviour::OnFirstFrame() {
  // Setting the angle to its own value turns the indicator arm to a restored Delta.
  SetDelta(Delta);
  AddButton(this, {"servoSetDelta", "Set servo target angle", "Set the target angle of the servo", [this] {
                     Utils::OpenFloatInputDialog(Delta, this, &MotorisedHingeBehaviour::SetDelta,
                                                 "Set servo delta", "Angle");
                   }});
  AddButton(this, {"servoSetSpeed", "Set servo speed", "Set the speed of the servo", [this] {
                     Utils::OpenFloatInputDialog(
                         Speed, this,
                         [](MotorisedHingeBehaviour& servo, float gain) { servo.SetSpeed(gain); },
                         "Set servo speed from 0 to 10", "Speed");
                   }});
}

void MotorisedHingeBehaviour::Use(const ActivationPropagation&) { Activated = !Activated; }

void MotorisedHingeBehaviour::SetDelta(float degrees) {
  Delta = degrees;
  if (IndicatorArm) IndicatorArm->SetLocalRotation(Delta);
}

float MotorisedHingeBehaviour::GetScaledDelta() const { return object->LocalScale().x > 0 ? Delta : -Delta; }

void MotorisedHingeBehaviour::OnPhysicsStep() {
  if (!Hinge) return;
  const float target = Activated ? GetScaledDelta() : 0;
  // The speed shrinks with the gap: at a Speed of 2, the motor turns at 60 degrees per second with
  // 30 degrees to go, and at 10 with 5 to go.
  Hinge->SetMotorSpeed(Speed * DeltaAngle(Hinge->JointAngle(), target));
  Hinge->SetMaxMotorTorque(Force * (1 + ChargeOf(PhysicalBehaviour)));
  UpdateSound();
}

// Relies on its caller having checked Hinge.
void MotorisedHingeBehaviour::UpdateSound() {
  if (!AudioSource) return;
  const float loudness = std::abs(Hinge->JointSpeed()) * 0.1f;
  const bool heard = loudness > kAudibleSpeed * 0.1f;
  SetPlaying(*AudioSource, heard);
  // Volume grows with the square of the joint speed. At the default multiplier, 10 degrees per
  // second gives 1 * 1 * 0.5 = 0.5, and 20 would give 2, which is cut to 1.
  if (heard) AudioSource->volume = Clamp01(loudness * loudness * VolumeMultiplier);
}

// ---- Rotor

COMPONENT(RotorBehaviour) {
  type.Saved(FIELDS(Activated, Speed));
  type.Authored(FIELDS(Hinge, AudioSource, PhysicalBehaviour, ActiveLight));
  type.Operations(METHODS(SetSpeed));
  type.Receives<msg::Use>(&RotorBehaviour::Use);
}

void RotorBehaviour::OnEnable() {
  if (Hinge) Hinge->SetUseMotor(true);
}

void RotorBehaviour::OnDisable() {
  if (Hinge) Hinge->SetUseMotor(false);
}

void RotorBehaviour::OnFirstFrame() {
  // Passes a restored Speed through the clamp, so that it too stays within MaxSpeed either way.
  SetSpeed(Speed);
  ShowLight();
  AddButton(this, {"rotorSetSpeed", "Set rotor speed", "Set the speed of the rotor", [this] {
                     Utils::OpenFloatInputDialog(Speed, this, &RotorBehaviour::SetSpeed, "Set rotor speed",
                                                 "Speed");
                   }});
  AddButton(this, {"reverseRotor", "Reverse rotor", "Reverse rotor", [this] { Reverse(); }});
}

void RotorBehaviour::Use(const ActivationPropagation& signal) {
  // Reversing leaves Activated and the light alone; on a rotor that is off, it shows only at the
  // next start.
  if (signal.Channel == ActivationPropagation::Red) return Reverse();
  Activated = !Activated;
  ShowLight();
}

void RotorBehaviour::ShowLight() {
  if (ActiveLight) ActiveLight->enabled = Activated;
}

float RotorBehaviour::GetScaledSpeed() const { return object->LocalScale().x < 0 ? -Speed : Speed; }

// The motor stays on while it is off, so that it holds its joint still.
void RotorBehaviour::OnPhysicsStep() {
  if (!Hinge) return;
  // The base torque is there even without a charge or a body, and each unit of charge adds 4: a
  // charge of 5 gives 120.
  Hinge->SetMaxMotorTorque(ChargeOf(PhysicalBehaviour) * kTorquePerCharge + kBaseTorque);
  Hinge->SetMotorSpeed(Activated ? -GetScaledSpeed() : 0);
}

}  // namespace game
