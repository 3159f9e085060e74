/*
 * Subtracts the body's previous angle from its true one, without wrapping, and converts it to
 * degrees.
 */
#include "engine/physics/last_step.h"

#include "engine/physics/solver/body.h"

namespace engine {

float TurnInLastStep(Rigidbody& rigidbody) {
  const solver::Body& body = solver::Body::Of(rigidbody);
  return (body.TruePose().radians - body.previous.radians) * kRadToDeg;
}

}  // namespace engine
