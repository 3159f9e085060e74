/*
 * Slows a parachute and turns it upright at each physics step, more strongly the more charge it
 * has, and lets a backpack bring one out when used. The step damps all motion first, then for
 * dynamic bodies cuts the spin further and adds a torque towards upright.
 */
#include "machines/aircraft/parachute.h"

#include <cmath>

#include "core/messages.h"
#include "core/physical/physical_behaviour.h"
#include "core/utils/numbers.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"
#include "engine/reflect/describe.h"

namespace game {
namespace {

constexpr float kDamping = 0.9f;      // of the velocity per physics step, to the power of the charge
constexpr float kSpinDamping = 0.3f;  // further, of the spin
constexpr float kLoadMass = 1.5f;     // at which it rights itself at the plain rate
constexpr float kMostChargeRighting = 5;

}  // namespace

COMPONENT(Parachute) { type.Authored(FIELDS(force, gyroIntensity)); }

COMPONENT(ParachuteBackpack) {
  type.Authored(FIELDS(parachute, OnOpen));
  type.Receives<msg::Use>(&ParachuteBackpack::Use);
}

void Parachute::OnFirstFrame() {
  body = PhysicalBehaviour::Of(object);
  rigidbody = object->GetComponent<Rigidbody>();
}

void Parachute::OnPhysicsStep() {
  if (!rigidbody) return;
  Rigidbody& own = *rigidbody;
  const float charge = body ? body->Charge() : 0;
  // A multiple of the body's own weight, so a `force` of -1 would just cancel gravity.
  own.AddForce(force * own.GravityScale() * own.Mass() * physics::Gravity());
  // A charge below 1 counts as 1: the body keeps 0.9 of its velocity at rest, and 0.81 at a charge
  // of 2.
  const float keep = std::pow(kDamping, Max(charge, 1.0f));
  own.SetVelocity(own.Velocity() * keep);
  own.SetAngularVelocity(own.AngularVelocity() * keep);
  if (!own.IsDynamic()) return;
  const float boost = Max(charge, 1.0f);
  own.SetAngularVelocity(own.AngularVelocity() * (kSpinDamping / gyroIntensity / boost));
  // Grows with the square of the mass. At a mass of 3, with `gyroIntensity` and charge at 1, it is
  // 4: the spin falls to a sixteenth, and a tilt of 10 degrees gives a torque of 40.
  const float k = Square(own.Mass() / kLoadMass) * gyroIntensity * Clamp(charge, 1, kMostChargeRighting);
  own.SetAngularVelocity(own.AngularVelocity() * std::pow(2.0f, -k));
  float upright = Utils::NormaliseAngle(-object->Rotation());
  // Takes the shorter way round, so 350 becomes -10.
  if (upright > 180) upright -= 360;
  own.AddTorque(k * upright);
}

void ParachuteBackpack::Use(const ActivationPropagation&) {
  if (!parachute) return;
  // Read before the parachute is activated, so that `OnOpen` is raised only when this use brings
  // it out.
  const bool opens = !parachute->IsActiveSelf();
  parachute->SetActive(true);
  parachute->SetLocalPosition(parachute->LocalPosition() + Vec2{0, -1});
  if (opens) OnOpen();
}

}  // namespace game
