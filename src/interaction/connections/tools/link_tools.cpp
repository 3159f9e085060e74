/*
 * Connects two bodies by a component instead of a joint. The base turns away drags that lack a
 * body at either end, and passes on the rest as points in the space of each body. The component
 * goes on the first body and refers to the second.
 */
#include "interaction/connections/tools/link_tools.h"

#include "core/physical/physical_behaviour.h"
#include "engine/physics/rigidbody.h"
#include "engine/reflect/describe.h"
#include "interaction/connections/phase_link.h"
#include "machines/mechanisms/serpentine_belt.h"

namespace game {

COMPONENT(LinkDeviceTool) {}
COMPONENT(PhaseLinkTool) {}
COMPONENT(SerpentineBeltTool) {}

void LinkDeviceTool::Connect(const End& start, const End& end) {
  if (!start.body || !end.body) return;
  const Ref<PhysicalBehaviour> from = start.body->object->GetComponent<PhysicalBehaviour>();
  const Ref<PhysicalBehaviour> to = end.body->object->GetComponent<PhysicalBehaviour>();
  // A rigid body without a PhysicalBehaviour is refused as well, so the tools can take both by
  // reference.
  if (from && to) OnLinkCreate(start.LocalPosition(), end.LocalPosition(), *from, *to);
}

// The width comes from the link itself, so the preview cannot drift from it.
void PhaseLinkTool::OnCreate() { SetLook("Materials/PhaseLink", PhaseLinkBehaviour::kWidth); }

void PhaseLinkTool::OnLinkCreate(Vec2 localStart, Vec2 localEnd, PhysicalBehaviour& from,
                                 PhysicalBehaviour& to) {
  const Ref<PhaseLinkBehaviour> link = from.object->AddComponent<PhaseLinkBehaviour>();
  link->Other = to;
  link->LocalOffset = localStart;
  link->OtherLocalOffset = localEnd;
  RegisterPlacedConnection(link, "phase link", AttachSounds());
}

void SerpentineBeltTool::OnCreate() {
  SetLook("Materials/Wire", SerpentineBeltBehaviour::kWidth);
  WireColor = SerpentineBeltBehaviour::kColour;
}

// The points are left unnamed because a belt depends on the two bodies alone, not on where they
// were grabbed.
void SerpentineBeltTool::OnLinkCreate(Vec2, Vec2, PhysicalBehaviour& from, PhysicalBehaviour& to) {
  const Ref<SerpentineBeltBehaviour> belt = from.object->AddComponent<SerpentineBeltBehaviour>();
  belt->Self = from;
  belt->Other = to;
  CountWireLaid();
  RegisterPlacedConnection(belt, "mechanical belt", AttachSounds());
}

}  // namespace game
