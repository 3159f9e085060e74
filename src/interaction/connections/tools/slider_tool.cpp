/*
 * Lays slider cables between bodies, or from a body to the world where the base allows it. It
 * replaces both end lookups of the drag, so the end is the bare pointer and whatever collider lies
 * there.
 */
#include "interaction/connections/tools/slider_tool.h"

#include "core/global.h"
#include "engine/physics/queries.h"
#include "engine/reflect/describe.h"
#include "engine/render/shapes/line_renderer.h"
#include "interaction/connections/wires/slider_wire.h"

namespace game {

COMPONENT(SliderTool) {}

void SliderTool::OnToolChosen() {
  WireTool::OnToolChosen();
  lineRenderer->roundCaps = false;
  lineRenderer->textureMode = LineRenderer::TextureMode::Stretch;
}

Vec2 SliderTool::GetEndPoint() const { return Global::main->MousePosition; }

Ref<engine::Rigidbody> SliderTool::GetEndObject() const {
  // Asks the physics directly instead of the selection, and only on these two layers.
  const Ref<Collider> collider = physics::ColliderAt(GetEndPoint(), {Layer::Debris, Layer::Objects});
  return collider ? collider->object->GetComponent<engine::Rigidbody>() : nullptr;
}

void SliderTool::Connect(const End& start, const End& end) {
  const Ref<SliderJoint> joint = MakeJoint<SliderJoint>(start, end);
  if (!joint) return;
  joint->SetAutoAngle(true);
  OnJointCreate(joint);
}

void SliderTool::OnJointCreate(Ref<SliderJoint> joint) {
  AddWire<SliderJointWireBehaviour>(joint, "slider cable");
}

}  // namespace game
