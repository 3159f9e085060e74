/*
 * Gives new wires their look, glow, channel and strength. `OnJointCreate` is the one path for all
 * variants: it asks the virtual getters for whatever differs and copies the answers to the joint
 * and the wire.
 */
#include "machines/signals/use_wire_tools.h"

#include "core/utils/queries.h"
#include "engine/reflect/describe.h"
#include "engine/render/shapes/line_renderer.h"
#include "machines/signals/use_wire.h"

namespace game {
namespace {

// Indexed by channel number, so the order must match the channel constants; `at` throws for a
// channel of 3 or more.
constexpr std::array<Color, 3> kChannelGlows{{{1, 11, 0}, {11, 1, 0}, {0, 1, 11}}};
/// The break force between bodies of mass 1.
constexpr float kDestructibleStrength = 850;

}  // namespace

COMPONENT(UseWireTool) {}
COMPONENT(RedUseWireTool) {}
COMPONENT(BlueUseWireTool) {}
COMPONENT(DestructibleUseWireTool) {}
COMPONENT(DestructibleRedUseWireTool) {}
COMPONENT(DestructibleBlueUseWireTool) {}

void UseWireTool::OnCreate() {
  SetLook("Materials/LogicWire", UseWireBehaviour::kWidth);
  AllowNothingConnection = false;
}

void UseWireTool::OnToolChosen() {
  DistanceWireTool::OnToolChosen();
  UseWireBehaviour::SetGlowColour(*lineRenderer, GetWireColor());
}

Color UseWireTool::GetWireColor() const { return kChannelGlows.at(GetWireChannel()); }

void UseWireTool::OnJointCreate(Ref<DistanceJoint> joint) {
  joint->breakForce = GetBreakForce(*joint);
  const Ref<UseWireBehaviour> wire = AddWire<UseWireBehaviour>(joint, "propagation wire");
  wire->Channel = GetWireChannel();
  wire->Color = GetWireColor();
  // Derived from the force set above: an infinite one gives an unbreakable wire, a finite one a
  // breakable wire.
  wire->CanBreak = std::isfinite(joint->breakForce);
}

void DestructibleUseWireTool::OnCreate() {
  // The base goes first, since it sets a material that the next line replaces.
  UseWireTool::OnCreate();
  SetLook("Materials/DestructibleLogicWire");
}

float DestructibleUseWireTool::GetBreakForce(const Joint& joint) const {
  return Utils::CalculateBreakForceForCable(joint, kDestructibleStrength, 1, 0.5f);
}

}  // namespace game
