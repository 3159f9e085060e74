/*
 * Steadies a body in one of two ways, each switched by the Use message and shown by an optional
 * light. The first works anew in each physics step, cutting the spin and adding a torque towards
 * rotation 0. The second acts only when its state changes, by freezing or releasing the body's
 * rotation.
 */
#include "machines/mechanisms/gyrostabiliser.h"

#include <cmath>

#include "core/messages.h"
#include "core/physical/physical_behaviour.h"
#include "engine/physics/rigidbody.h"
#include "engine/reflect/describe.h"

namespace game {
namespace {

/// The share of its spin that an active stabiliser of intensity 1 leaves its body each step.
constexpr float kSpinKept = 0.3f;
/// The mass at which the righting torque is as strong as the intensity says.
constexpr float kReferenceMass = 1.5f;
constexpr float kMostCharge = 5;

}  // namespace

COMPONENT(GyrostabiliserBehaviour) {
  type.Saved(FIELDS(Intensity, Activated));
  type.Authored(FIELDS(Light));
  type.Receives<msg::Use>(&Self::Use);
}

COMPONENT(IndustrialGyrostabiliserBehaviour) {
  type.Saved(FIELDS(Activated));
  type.Authored(FIELDS(Light));
  type.Operations(METHODS(SetActivated));
  type.Receives<msg::Use>(&Self::Use);
}

void GyrostabiliserBehaviour::OnCreate() { physicalBehaviour = object->GetComponent<PhysicalBehaviour>(); }

void GyrostabiliserBehaviour::OnFirstFrame() {
  if (Light) Light->SetActive(Activated);
}

void GyrostabiliserBehaviour::Use() {
  if (!enabled) return;
  Activated = !Activated;
  if (Light) Light->SetActive(Activated);
}

// Only the light goes out: Activated keeps its value, unlike in the industrial kind.
void GyrostabiliserBehaviour::OnDisable() {
  if (Light) Light->SetActive(false);
}

void GyrostabiliserBehaviour::OnPhysicsStep() {
  // Switched off, it leaves the spin as it is.
  if (!Activated || !physicalBehaviour) return;
  Rigidbody& body = *physicalBehaviour->rigidbody;
  if (!body.IsDynamic()) return;
  const float charge = physicalBehaviour->Charge();
  float spin = body.AngularVelocity() * (kSpinKept / Intensity / Max(charge, 1.f));
  const float massFactor = body.Mass() / kReferenceMass;
  // Mass counts squared, and charge counts only between 1 and 5. At intensity 1 without charge, a
  // mass of 1.5 gives strength 1 and a mass of 3 gives 4.
  const float strength = massFactor * massFactor * Intensity * Clamp(charge, 1, kMostCharge);
  // This damping comes on top of the share kept above: at strength 1 the spin halves again, from
  // 0.3 to 0.15 of what it was.
  spin *= std::exp2(-strength);
  body.SetAngularVelocity(spin);
  body.AddTorque(strength * DeltaAngle(body.Rotation(), 0));
}

void IndustrialGyrostabiliserBehaviour::OnCreate() {
  physicalBehaviour = object->GetComponent<PhysicalBehaviour>();
}

// Applies the saved state to both light and body, which loading the field alone would not do.
void IndustrialGyrostabiliserBehaviour::OnFirstFrame() { SetActivated(Activated); }

void IndustrialGyrostabiliserBehaviour::OnDisable() { SetActivated(false); }

void IndustrialGyrostabiliserBehaviour::Use() {
  if (enabled) SetActivated(!Activated);
}

void IndustrialGyrostabiliserBehaviour::SetActivated(bool on) {
  Activated = on;
  if (Light) Light->SetActive(on);
  if (!physicalBehaviour) return;
  Rigidbody& body = *physicalBehaviour->rigidbody;
  body.SetFreezeX(false);
  body.SetFreezeY(false);
  body.SetFreezeRotation(on);
}

}  // namespace game
