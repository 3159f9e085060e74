/*
 * Samples the body's velocity once per physics step and keeps a running average of its changes.
 */
#include "bodies/limb/g_force_measure.h"

#include "engine/physics/rigidbody.h"
#include "engine/reflect/describe.h"
#include "state/skip_serialisation.h"

namespace game {

COMPONENT(GForceMeasureBehaviour) {
  type.Mark(SkipSerialisationAttribute{});
  type.Runtime(GETTERS(Velocity, VelocityLastFrame, Acceleration, SustainedAcceleration));
}

void GForceMeasureBehaviour::OnCreate() { rb = object->GetComponent<Rigidbody>(); }

void GForceMeasureBehaviour::OnPhysicsStep() {
  constexpr float kSmoothing = 0.5f;
  velocityLastFrame = velocity;
  velocity = rb->Velocity();
  // Each step moves halfway to the newest change: from rest, a single change of 8 gives 4, then 2,
  // then 1 while the velocity holds.
  sustainedAcceleration = Lerp(sustainedAcceleration, Acceleration(), kSmoothing);
}

void GForceMeasureBehaviour::OnDisable() { velocity = velocityLastFrame = sustainedAcceleration = {}; }

}  // namespace game
