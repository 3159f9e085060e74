/*
 * Sets up a sliding joint and the look of its line, whose points the base spreads evenly between
 * the anchors.
 */
#include "interaction/connections/wires/slider_wire.h"

#include "engine/reflect/describe.h"
#include "engine/render/shapes/line_renderer.h"

namespace game {

COMPONENT(SliderJointWireBehaviour) { type.Runtime(FIELDS(typedJoint)); }

void SliderJointWireBehaviour::SetUpJoint() {
  AdoptOrRebuild(typedJoint);
  // RestoreJoint leaves these two settings out, so they are made here.
  typedJoint->SetAutoAngle(true);
  typedJoint->SetUseLimits(false);
}

void SliderJointWireBehaviour::Created() {
  lineRenderer->textureMode = LineRenderer::TextureMode::PerSegment;
  lineRenderer->roundCaps = false;
}

}  // namespace game
