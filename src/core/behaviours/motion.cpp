/*
 * Moves objects by noise, by torque or by a reset. `SlightMovement` sets the position outright
 * every frame, so it replaces whatever position its object had, while `PointToVelocityBehaviour`
 * acts through the rigid body that it finds on its object at creation.
 */
#include "core/behaviours/motion.h"

#include "core/utils/random.h"
#include "engine/physics/rigidbody.h"
#include "engine/reflect/describe.h"

namespace game {
namespace {

/// Keeps the noise of the two axes apart.
constexpr float kNoiseShift = 7892.387f;

/// Within this many degrees of its course, a body's spin is damped.
constexpr float kSettleAngle = 25;
constexpr float kStrongestSpinDamping = 0.95f;

}  // namespace

COMPONENT(SlightMovement) { type.Authored(FIELDS(Intensity, Speed)); }

void SlightMovement::OnFrame() {
  const float phase = Speed * Time::Now();
  object->SetPosition(Intensity * Utils::GetPerlin2Mapped(phase, phase + kNoiseShift));
}

COMPONENT(PointToVelocityBehaviour) { type.Authored(FIELDS(direction, intensity)); }

void PointToVelocityBehaviour::OnCreate() { body = object->GetComponent<Rigidbody>(); }

void PointToVelocityBehaviour::OnPhysicsStep() {
  if (!body->IsDynamic() || !body->IsAwake()) return;
  const Vec2 velocity = body->Velocity();
  const float angle = SignedAngle(object->TransformVector(direction), velocity);
  // At 10 degrees the ratio of 0.4 is raised to 0.95, so a step takes 5% off the spin; at 24
  // degrees the ratio of 0.96 stands.
  if (std::abs(angle) < kSettleAngle)
    body->SetAngularVelocity(body->AngularVelocity() * Clamp(angle / kSettleAngle, kStrongestSpinDamping, 1));
  // The angle is signed, so the torque changes direction with the side that the front is off to.
  body->AddTorque(Length(velocity) * angle * intensity);
}

ENUM(ResetTransformBehaviour::TransformReset, Position, Rotation, Scale, RotationAndScale);

COMPONENT(ResetTransformBehaviour) {
  type.Authored(FIELDS(ResetOnStart, ToReset));
  type.Operations(METHODS(ResetTransform));
}

void ResetTransformBehaviour::OnFirstFrame() {
  if (ResetOnStart) ResetTransform();
}

void ResetTransformBehaviour::ResetTransform() {
  object->SetLocalPosition({});
  // `RotationAndScale` is 3 and passes both tests; `Position` is 0 and passes neither.
  if (Resets(TransformReset::Rotation)) object->SetLocalRotation(0);
  if (Resets(TransformReset::Scale)) object->SetLocalScale({1, 1});
}

}  // namespace game
