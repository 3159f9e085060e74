#include "machines/power/charge_devices.h"

#include "core/messages.h"
#include "core/physical/physical_behaviour.h"
#include "engine/physics/joint.h"
#include "engine/reflect/describe.h"
#include "engine/render/sprite_renderer.h"

namespace game {
namespace {

const Symbol kProgress("_Progress");

}  // namespace

COMPONENT(ElectricityTransformerBehaviour) {
  type.Authored(FIELDS(PhysicalBehaviour));
  type.Receives<msg::Use>(&ElectricityTransformerBehaviour::Use);
  type.Receives<msg::UseContinuous>(&ElectricityTransformerBehaviour::UseContinuous);
}

void ElectricityTransformerBehaviour::Use(const ActivationPropagation&) {
  if (enabled) PhysicalBehaviour->charge += kChargePerUse;
}

void ElectricityTransformerBehaviour::UseContinuous(const ActivationPropagation&) {
  if (enabled) PhysicalBehaviour->charge += kChargePerContinuousUse;
}

// ---- Inverter

COMPONENT(InverterBehaviour) {
  type.Authored(FIELDS(PhysicalBehaviour));
  type.Saved(FIELDS(Activated));
  type.Receives<msg::Use>(&InverterBehaviour::Use);
}

void InverterBehaviour::Use(const ActivationPropagation&) { Activated = !Activated; }

void InverterBehaviour::OnPhysicsStep() { PhysicalBehaviour->EnergyWireResistance = Activated ? -1 : 1; }

// ---- Resistor

COMPONENT(ResistorBehaviour) {
  type.Saved(FIELDS(ResistorPower));
  type.Authored(FIELDS(HandleJoint, PhysicalBehaviour));
}

void ResistorBehaviour::OnPhysicsStep() {
  // A handle that has broken off leaves the resistance where it was.
  if (!HandleJoint) return;
  JointLimits limits = HandleJoint->Limits();
  float angle = HandleJoint->JointAngle();
  // A mirrored resistor's handle turns, and its limits lie, the other way: read them as the unmirrored one
  // would, so that both pass all with the handle at rest.
  if (object->WorldScale().x < 0) {
    angle = -angle;
    limits = {-limits.max, -limits.min};
  }
  const float turned = (angle - limits.min) / (std::abs(limits.min) + limits.max);
  ResistorPower = turned < 0 ? 1 : 1 - Min(turned, 1);
  PhysicalBehaviour->EnergyWireResistance = ResistorPower;
}

// Also as it is destroyed, when its body may have gone first.
void ResistorBehaviour::OnDisable() {
  if (PhysicalBehaviour) PhysicalBehaviour->EnergyWireResistance = 1;
}

// ---- Mirror

COMPONENT(ToggleableMirrorBehaviour) { type.Authored(FIELDS(OnSwitch)); }

void ToggleableMirrorBehaviour::OnCreate() {
  physicalBehaviour = object->GetComponent<game::PhysicalBehaviour>();
  spriteRenderer = object->GetComponent<SpriteRenderer>();
}

void ToggleableMirrorBehaviour::OnPhysicsStep() {
  game::PhysicalBehaviour& body = *physicalBehaviour;
  progress = body.Charge();
  body.ReflectsLasers = progress < kClearCharge;
  body.AbsorbsLasers = body.ReflectsLasers;
  if (mirrored && *mirrored != body.ReflectsLasers) OnSwitch();
  mirrored = body.ReflectsLasers;
}

void ToggleableMirrorBehaviour::OnBeforeDraw() {
  if (spriteRenderer) spriteRenderer->values.SetFloat(kProgress, progress);
}

}  // namespace game
