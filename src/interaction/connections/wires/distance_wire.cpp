#include "interaction/connections/wires/distance_wire.h"

#include "engine/reflect/describe.h"

namespace game {
namespace {

constexpr int kSegments = 12;
constexpr float kSagExponent = 0.65f;

/// A catenary that is 0 at both ends and -1 in the middle.
float ParabolaFunction(float x) {
  constexpr float kAcoshOfTwo = 1.316958f;
  return std::cosh((2 * x - 1) * kAcoshOfTwo) - 2;
}

const auto kUsualCurve = [] {
  std::array<float, kSegments + 1> curve;
  for (int i = 0; i <= kSegments; ++i) curve[i] = ParabolaFunction(static_cast<float>(i) / kSegments);
  return curve;
}();

}  // namespace

COMPONENT(DistanceJointWireBehaviour) {
  type.Saved(FIELDS(currentDistance, currentMaxDistanceOnly));
  type.Runtime(FIELDS(typedJoint));
}

void DistanceJointWireBehaviour::SetUpJoint() {
  if (AdoptOrRebuild(typedJoint)) {
    typedJoint->SetMaxDistanceOnly(currentMaxDistanceOnly);
    typedJoint->SetDistance(currentDistance);
  } else {
    currentMaxDistanceOnly = typedJoint->MaxDistanceOnly();
  }
}

int DistanceJointWireBehaviour::GetVertexCount() const { return kSegments; }

void DistanceJointWireBehaviour::ShapeLine(std::span<Vec2> vertices) {
  const DistanceJoint& joint = *typedJoint;
  currentDistance = joint.Distance();
  CalculateParabola(joint.WorldAnchor(), joint.WorldConnectedAnchor(), vertices);
}

void DistanceJointWireBehaviour::CalculateParabola(Vec2 a, Vec2 b, std::span<Vec2> vertices) const {
  const float slack = 1 - DistanceSquared(a, b) / Square(currentDistance);
  const float sag = slack > 0 ? std::pow(slack, kSagExponent) * currentDistance / 2 : 0;
  const int segments = static_cast<int>(vertices.size()) - 1;
  for (int i = 1; i < segments; ++i) {
    const float t = static_cast<float>(i) / static_cast<float>(segments);
    const float height = segments == kSegments ? kUsualCurve[i] : ParabolaFunction(t);
    vertices[i] = LerpUnclamped(a, b, t) + Vec2(0, sag * height);
  }
  vertices.front() = a;
  vertices.back() = b;
}

}  // namespace game
