/*
 * Holds the steps between a finished drag and a wire: whether the ends may be joined, how the
 * joint is anchored, and what the wire takes over from the tool.
 */
#include "interaction/connections/tools/wire_tool.h"

#include "engine/reflect/describe.h"
#include "interaction/connections/wires/wire.h"

namespace game {

COMPONENT(WireTool) { type.Authored(FIELDS(AllowNothingConnection)); }

bool WireTool::CanJoin(const End& start, const End& end) const {
  if (start.body && end.body) return start.body != end.body || CanEndOnStartBody();
  // Reached with at most one body. Two points of the world can never be joined.
  return AllowNothingConnection && (start.body || end.body);
}

void WireTool::Anchor(AnchoredJoint& joint, const End& own, const End& far) {
  joint.SetCollideConnected(true);
  joint.SetConnectedBody(far.body);
  joint.SetAnchor(own.LocalPosition());
  joint.SetConnectedAnchor(far.LocalPosition());
}

void WireTool::Prepare(WireBehaviour& wire, Ref<AnchoredJoint> joint, std::string undoLabel) const {
  wire.untypedJoint = joint;
  wire.WireMaterial = WireMaterial;
  wire.WireWidth = WireWidth;
  wire.WireColor = WireColor;
  // Copied from the joint, so it has to be anchored before this runs.
  wire.Joint_Anchor = joint->Anchor();
  wire.Joint_ConnectedAnchor = joint->ConnectedAnchor();
  if (!undoLabel.empty()) RegisterPlacedConnection(wire, std::move(undoLabel), AttachSounds());
}

}  // namespace game
