/*
 * Makes spring joints, and the bandage that is built on them. Unlike other wires, these may end
 * where they began, so the base remembers the start body during the hold and can prefer it when
 * the drag ends. Connect then makes and counts the joint, and each tool adds its wire.
 */
#include "interaction/connections/tools/spring_tools.h"

#include "bodies/medical/applied_bandage.h"
#include "core/global.h"
#include "core/physical/physical_behaviour.h"
#include "engine/physics/queries.h"
#include "engine/reflect/describe.h"
#include "engine/render/shapes/line_renderer.h"
#include "interaction/connections/wires/spring_cable.h"

namespace game {
namespace {

constexpr int kMostCollidersSearched = 8;
constexpr float kStrongSpringFrequency = 8;
/// The preview lies over the limb that it is about to dress.
constexpr int kBandagePreviewOrder = 3;

}  // namespace

COMPONENT(SpringJointWireTool) {}
COMPONENT(SpringWireTool) {}
COMPONENT(StrongSpringWireTool) {}
COMPONENT(BandageWireTool) {}

void SpringJointWireTool::OnToolChosen() {
  WireTool::OnToolChosen();
  lineRenderer->roundCaps = false;
  lineRenderer->textureMode = LineRenderer::TextureMode::Stretch;
}

void SpringJointWireTool::OnHold() {
  WireTool::OnHold();
  // Stored during the hold because GetEndObject needs it at the release.
  if (ActiveSingleSelected) startBody = ActiveSingleSelected->rigidbody;
}

Ref<engine::Rigidbody> SpringJointWireTool::GetEndObject() const {
  // Something in front of the start body would otherwise catch the end of the drag. The search
  // covers that body's layer alone, and if the pointer has left the body, the usual lookup
  // decides.
  if (ShouldPrioritiseInitialObject() && startBody) {
    const QueryFilter filter = QueryFilter(startBody->object->GetLayer()).AtMost(kMostCollidersSearched);
    for (Ref<Collider> collider : physics::OverlapPoint(Global::main->MousePosition, filter))
      if (collider->AttachedBody() == startBody) return startBody;
  }
  return WireTool::GetEndObject();
}

void SpringJointWireTool::Connect(const End& start, const End& end) {
  const Ref<SpringJoint> joint = MakeJoint<SpringJoint>(start, end);
  if (!joint) return;
  CountWireLaid();
  OnJointCreate(joint);
}

void SpringJointWireTool::OnJointCreate(Ref<SpringJoint> joint) { AddWire<SpringCableBehaviour>(joint, ""); }

void SpringWireTool::OnJointCreate(Ref<SpringJoint> joint) {
  AddWire<SpringCableBehaviour>(joint, "spring cable");
}

void StrongSpringWireTool::OnJointCreate(Ref<SpringJoint> joint) {
  // Set on the wire that AddWire returns, as the joint alone does not carry this choice.
  AddWire<SpringCableBehaviour>(joint, "strong spring cable")->SpringStrength = kStrongSpringFrequency;
}

void BandageWireTool::OnToolChosen() {
  SpringJointWireTool::OnToolChosen();
  lineRenderer->sortingLayer = SortingLayer::Top;
  lineRenderer->sortingOrder = kBandagePreviewOrder;
  // The base has just set the line to stretch, which suits a spring; the bandage goes back to
  // tiling.
  lineRenderer->textureMode = LineRenderer::TextureMode::Tile;
}

void BandageWireTool::OnJointCreate(Ref<SpringJoint> joint) {
  AddWire<AppliedBandageBehaviour>(joint, "bandage");
}

}  // namespace game
