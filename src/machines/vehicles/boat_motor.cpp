/*
 * Pushes a body through the water while switched on, and keeps a motor sound and a propeller in
 * step with that. Signals change Activated or the signs of Force and VisualRotationSpeed; the
 * physics step turns these into a push, and the frame step copies them to the propeller. The sound
 * and the spin follow Activated alone, so they go on out of the water, where the push stops.
 */
#include "machines/vehicles/boat_motor.h"

#include "core/messages.h"
#include "core/physical/physical_behaviour.h"
#include "core/utils/playing.h"
#include "engine/audio/audio_source.h"
#include "engine/physics/rigidbody.h"
#include "engine/reflect/describe.h"
#include "interaction/context_menu/context_menu_options.h"
#include "machines/mechanisms/cosmetic_rotation.h"
#include "machines/signals/activation_propagation.h"

namespace game {

COMPONENT(BoatMotorBehaviour) {
  type.Saved(FIELDS(Activated, Force, VisualRotationSpeed));
  type.Authored(FIELDS(LocalDirection, MotorSound, CosmeticRotation));
  type.Operations(METHODS(Reverse));
  type.Receives<msg::Use>(&Self::Use);
}

void BoatMotorBehaviour::OnCreate() { body = object->GetComponent<PhysicalBehaviour>(); }

void BoatMotorBehaviour::OnFirstFrame() {
  started = true;
  UpdateSound();
  AddContextMenuButton(this, {"reverseCar", "Reverse gear", "Reverse vehicle", [this] { Reverse(); }});
}

void BoatMotorBehaviour::OnEnable() {
  // Before the first frame this is left to OnFirstFrame, which starts the sound itself.
  if (started) UpdateSound();
}

void BoatMotorBehaviour::OnDisable() {
  if (MotorSound) MotorSound->Stop();
  if (CosmeticRotation) CosmeticRotation->ShouldRotate = false;
}

void BoatMotorBehaviour::Use(const ActivationPropagation& signal) {
  if (!enabled) return;
  if (signal.Channel == ActivationPropagation::Red) return Reverse();
  Activated = !Activated;
  UpdateSound();
}

void BoatMotorBehaviour::Reverse() {
  Force = -Force;
  // Both signs flip together, so that the propeller turns the way the motor pushes.
  VisualRotationSpeed = -VisualRotationSpeed;
}

void BoatMotorBehaviour::UpdateSound() {
  if (MotorSound) SetPlaying(*MotorSound, Activated);
}

void BoatMotorBehaviour::OnPhysicsStep() {
  if (!body || !body->IsUnderWater || !Activated) return;
  const float length = Length(LocalDirection);
  // Only the direction of LocalDirection counts: (3, 4) with a force of 100 and a charge of 20
  // pushes by (72, 96). The length test keeps a zero direction from being divided by zero.
  Vec2 push = length < kShortestDirection ? Vec2{} : LocalDirection / length * (Force + body->Charge());
  // The world's scale, not its own: a motor on a mirrored boat is mirrored with it.
  if (object->WorldScale().x < 0) push.x = -push.x;
  body->rigidbody->AddRelativeForce(push);
}

void BoatMotorBehaviour::OnFrame() {
  if (!CosmeticRotation) return;
  CosmeticRotation->Dampening = body && body->IsUnderWater ? kDampingInWater : kDampingInAir;
  CosmeticRotation->ShouldRotate = Activated;
  CosmeticRotation->RotationSpeedTarget = VisualRotationSpeed;
}

}  // namespace game
