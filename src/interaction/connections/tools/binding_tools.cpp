/*
 * Turns a drag into a weld with a line drawn from it. FixedWireTool picks one point for both
 * anchors and makes the joint, then the concrete tool adds its kind of wire and passes it to
 * Finish, which sets the drawn end and the strength.
 */
#include "interaction/connections/tools/binding_tools.h"

#include "core/utils/queries.h"
#include "engine/reflect/describe.h"
#include "interaction/connections/wires/bindings.h"

namespace game {
namespace {

// Break force and torque between bodies of the reference mass.
constexpr float kSteelStrength = 6000;
constexpr float kWoodStrength = 4000;
constexpr float kReferenceMass = 5;

void Finish(FixedJointWireBehaviour& wire, Vec2 lineEnd, float strength) {
  FixedJoint& joint = *wire.typedJoint;
  // The line's end is kept in the space of the connected body, so that it moves with that body; a
  // weld to the world falls back on the joint's own object.
  const GameObject* space = joint.ConnectedBody() ? joint.ConnectedBody()->object : joint.object;
  wire.localRenderEndpoint = space->InverseTransformPoint(lineEnd);
  joint.breakForce = joint.breakTorque =
      Utils::CalculateBreakForceForCable(joint, strength, kReferenceMass, 1);
}

}  // namespace

COMPONENT(FixedWireTool) {}
COMPONENT(FixedCableTool) {}
COMPONENT(SteelBindingTool) {}
COMPONENT(WoodenBindingTool) {}

void FixedWireTool::Connect(const End& start, const End& end) {
  // A weld has both anchors on one point.
  const Vec2 weld = start.body ? start.position : end.position;
  const Ref<FixedJoint> joint = MakeJoint<FixedJoint>({start.body, weld}, {end.body, weld});
  if (!joint) return;
  CountWireLaid();
  // The line ends where the weld is not. A drag from empty space at (0, 0) to a body at (3, 0)
  // welds at (3, 0) and draws to (0, 0).
  OnJointCreate(joint, start.body ? end.position : start.position);
}

void FixedCableTool::OnJointCreate(Ref<FixedJoint> joint, Vec2 lineEnd) {
  Finish(*AddWire<FixedCableBehaviour>(joint, "fixed cable"), lineEnd, kInfinity);
}

void SteelBindingTool::OnJointCreate(Ref<FixedJoint> joint, Vec2 lineEnd) {
  Finish(*AddWire<SteelBindingBehaviour>(joint, "steel binding"), lineEnd, kSteelStrength);
}

void WoodenBindingTool::OnJointCreate(Ref<FixedJoint> joint, Vec2 lineEnd) {
  Finish(*AddWire<WoodenBindingBehaviour>(joint, "wooden binding"), lineEnd, kWoodStrength);
}

}  // namespace game
