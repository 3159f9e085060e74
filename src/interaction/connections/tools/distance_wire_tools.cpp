/*
 * Makes the wires that limit the distance between two points. Connect makes the joint, lets its
 * ends come closer and counts the wire; the concrete tool then adds its own kind of wire and
 * changes the joint where it needs to. That order matters, because the tools override the defaults
 * that Connect has set.
 */
#include "interaction/connections/tools/distance_wire_tools.h"

#include "core/utils/queries.h"
#include "engine/reflect/describe.h"
#include "engine/render/shapes/line_renderer.h"
#include "interaction/connections/wires/energy_wire.h"
#include "interaction/connections/wires/ropes.h"

namespace game {
namespace {

// Break forces between bodies of mass 1.
constexpr float kRopeStrength = 350;
constexpr float kStrutStrength = 700;
constexpr float kCopperStrength = 250;

}  // namespace

COMPONENT(DistanceWireTool) {}
COMPONENT(RopeTool) {}
COMPONENT(CableWireTool) {}
COMPONENT(RigidWireTool) {}
COMPONENT(WoodStrutTool) {}
COMPONENT(EnergyWireTool) {}
COMPONENT(CopperWireTool) {}

void DistanceWireTool::Connect(const End& start, const End& end) {
  const Ref<DistanceJoint> joint = MakeJoint<DistanceJoint>(start, end);
  if (!joint) return;
  joint->SetMaxDistanceOnly(true);
  CountWireLaid();
  OnJointCreate(joint);
}

void RopeTool::OnJointCreate(Ref<DistanceJoint> joint) {
  AddWire<RopeBehaviour>(joint, "rope");
  joint->breakForce = Utils::CalculateBreakForceForCable(*joint, kRopeStrength, 1, 0.5f);
}

// Sets no break force, so the joint stays as unbreakable as it came.
void CableWireTool::OnJointCreate(Ref<DistanceJoint> joint) { AddWire<CableBehaviour>(joint, "cable"); }

void RigidWireTool::OnJointCreate(Ref<DistanceJoint> joint) {
  AddWire<RigidWireBehaviour>(joint, "rigid wire");
  // Undoes the setting from Connect: the ends can now come no closer either, so the wire pushes as
  // well as pulls.
  joint->SetMaxDistanceOnly(false);
}

void WoodStrutTool::OnToolChosen() {
  // The base call turns round caps on, so they can be turned off only after it.
  DistanceWireTool::OnToolChosen();
  lineRenderer->roundCaps = false;
}

void WoodStrutTool::OnJointCreate(Ref<DistanceJoint> joint) {
  AddWire<WoodStrutBehaviour>(joint, "wood strut");
  joint->SetMaxDistanceOnly(false);
  // Worked out from the joint once it is connected, for a strut that can break where the rigid
  // wire holds.
  joint->breakForce = Utils::CalculateBreakForceForCable(*joint, kStrutStrength, 1, 1);
}

void EnergyWireTool::OnCreate() {
  SetLook("Materials/Wire");
  WireColor = {0, 0, 0.03f};
}

void EnergyWireTool::OnJointCreate(Ref<DistanceJoint> joint) {
  AddWire<EnergyWireBehaviour>(joint, "energy wire");
}

void CopperWireTool::OnJointCreate(Ref<DistanceJoint> joint) {
  AddWire<CopperWireBehaviour>(joint, "copper wire");
  joint->breakForce = Utils::CalculateBreakForceForCable(*joint, kCopperStrength, 1, 0.5f);
}

}  // namespace game
