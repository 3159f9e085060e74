#include "interaction/connections/wires/spring_cable.h"

#include "engine/reflect/describe.h"
#include "engine/render/shapes/line_renderer.h"

namespace game {
namespace {

/// Bounces a few times and then comes to rest.
constexpr float kDampingRatio = 0.1f;
/// The length may come from a file.
constexpr int kMostSegments = 2000;

}  // namespace

COMPONENT(SpringCableBehaviour) {
  type.Saved(FIELDS(targetDistance, SpringStrength));
  type.Runtime(FIELDS(typedJoint));
}

void SpringCableBehaviour::SetUpJoint() {
  if (!AdoptOrRebuild(typedJoint)) targetDistance = typedJoint->Distance();
  typedJoint->SetDistance(targetDistance);
  typedJoint->SetFrequency(SpringStrength);
  typedJoint->SetDampingRatio(kDampingRatio);
}

int SpringCableBehaviour::GetVertexCount() const {
  return Clamp(CeilToInt(typedJoint->Distance()) - 1, 1, kMostSegments);
}

void SpringCableBehaviour::Created() {
  lineRenderer->textureMode = LineRenderer::TextureMode::PerSegment;
  lineRenderer->roundCaps = false;
}

}  // namespace game
