/*
 * Gives the distance wire tool the look of a liquid conduit, and puts a blood wire on each joint
 * that the base makes.
 */
#include "interaction/connections/tools/blood_wire_tool.h"

#include "bodies/liquids/conduits/blood_wire.h"
#include "engine/reflect/describe.h"
#include "engine/render/shapes/line_renderer.h"

namespace game {
namespace {

constexpr float kWidth = 0.07f;

const Symbol kFlow("_Flow");

}  // namespace

COMPONENT(BloodWireTool) {}

void BloodWireTool::OnCreate() {
  SetLook("Materials/BloodWire", kWidth);
  WireColor = colors::kWhite;
  AllowNothingConnection = false;
}

void BloodWireTool::OnToolChosen() {
  DistanceWireTool::OnToolChosen();
  // Has to follow the base call, which clears the values of the shared preview line.
  lineRenderer->values.SetFloat(kFlow, 0);
}

void BloodWireTool::OnJointCreate(Ref<DistanceJoint> joint) {
  AddWire<BloodWireBehaviour>(joint, "liquid conduit");
}

}  // namespace game
