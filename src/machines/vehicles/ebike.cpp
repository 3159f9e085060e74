/*
 * Moves two wheeled vehicles that a signal on any channel toggles. One hands its speed to a hinge
 * motor, which then turns the wheel without further calls. The other writes its wheels' spin every
 * physics step, and each frame rebuilds its track line from where the wheels are.
 */
#include "machines/vehicles/ebike.h"

#include <cmath>

#include "core/messages.h"
#include "engine/physics/joint.h"
#include "engine/physics/rigidbody.h"
#include "engine/reflect/describe.h"
#include "engine/render/shapes/line_renderer.h"
#include "machines/signals/activation_propagation.h"

namespace game {

COMPONENT(EBikeBehaviour) {
  type.Saved(FIELDS(Activated));
  type.Authored(FIELDS(Speed, Hinge));
  type.Operations(METHODS(UpdateMotor));
  type.Receives<msg::Use>(&Self::Use);
}

void EBikeBehaviour::OnFirstFrame() { UpdateMotor(); }

void EBikeBehaviour::UpdateMotor() {
  if (!Hinge) return;
  // A negative speed rolls the wheel to the right.
  Hinge->SetMotorSpeed(object->WorldScale().x > 0 ? -Speed : Speed);
  Hinge->SetUseMotor(Activated);
}

void EBikeBehaviour::Use(const ActivationPropagation&) {
  Activated = !Activated;
  // Speed and direction stay as UpdateMotor last set them, so a change of Speed or facing needs
  // UpdateMotor again.
  if (Hinge) Hinge->SetUseMotor(Activated);
}

// ---- Tracked vehicle

COMPONENT(tankController) {
  type.Authored(FIELDS(wheels, node1, node2, track, trackBelowWheel));
  type.Runtime(FIELDS(points, driving));
  type.Receives<msg::Use>(&Self::Use);
}

void tankController::Use(const ActivationPropagation&) { driving = !driving; }

void tankController::OnPhysicsStep() {
  // By the side it faces, however far it was stretched.
  const float spin = object->Root()->LocalScale().x < 0 ? -kWheelSpeed : kWheelSpeed;
  for (const Ref<Rigidbody>& wheel : wheels) {
    if (!wheel) continue;
    // Idle wheels brake rather than coast: 1256 falls to 12.56 after one step and to about 0.13
    // after two.
    wheel->SetAngularVelocity(driving ? spin : wheel->AngularVelocity() * kIdleSpinKept);
  }
}

void tankController::OnFrame() {
  if (!track) return;
  // The line follows this order, so the wheels must be listed from node1's end to node2's.
  points.clear();
  const Vec2 below = object->Up() * (trackBelowWheel * std::abs(object->Root()->LocalScale().y));
  if (node1) points.push_back(node1->Position());
  for (const Ref<Rigidbody>& wheel : wheels)
    if (wheel) points.push_back(wheel->object->Position() - below);
  if (node2) points.push_back(node2->Position());
  track->positions = points;
}

}  // namespace game
