/*
 * Makes a body weightless while switched on and bleeds off its speed and spin each physics step.
 * It aims for no particular height, so the box comes to rest wherever its motion dies out.
 */
#include "machines/vehicles/hoverbox.h"

#include <cmath>

#include "core/messages.h"
#include "core/physical/physical_behaviour.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"
#include "engine/reflect/describe.h"

namespace game {
namespace {

constexpr float kRetention = 0.9f;  // of the velocity per physics step, to the power of the charge

}  // namespace

COMPONENT(HoverboxBehaviour) {
  type.Saved(FIELDS(Activated));
  type.Authored(FIELDS(Effects, Rigidbody, PhysicalBehaviour));
  type.Operations(METHODS(UpdateActivation));
  type.Receives<msg::Use>(&HoverboxBehaviour::Use);
}

void HoverboxBehaviour::OnFirstFrame() { UpdateActivation(); }

void HoverboxBehaviour::Use(const ActivationPropagation&) {
  if (!enabled) return;
  Activated = !Activated;
  UpdateActivation();
}

void HoverboxBehaviour::UpdateActivation() {
  if (Effects) Effects->SetActive(Activated);
}

void HoverboxBehaviour::OnPhysicsStep() {
  if (!Activated || !Rigidbody) return;
  engine::Rigidbody& body = *Rigidbody;
  // Worked out each step from the current mass, gravity scale and gravity, so changes to them stay
  // balanced.
  body.AddForce(-body.Mass() * body.GravityScale() * physics::Gravity());
  const float charge = PhysicalBehaviour ? PhysicalBehaviour->Charge() : 0;
  // Charge up to 1 keeps 0.9 of the motion per step; a charge of 3 keeps 0.9^3 = 0.729.
  const float keep = std::pow(kRetention, Max(charge, 1.0f));
  body.SetVelocity(body.Velocity() * keep);
  body.SetAngularVelocity(body.AngularVelocity() * keep);
}

// Also as it is destroyed, when its parts may have gone first.
void HoverboxBehaviour::OnDisable() {
  // Enabling it again leaves it off until the next signal.
  Activated = false;
  if (Effects) Effects->SetActive(false);
}

}  // namespace game
