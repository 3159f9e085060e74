#include "interaction/connections/wires/distance_wire.h"

#include "engine/physics/queries.h"
#include "engine/reflect/describe.h"

namespace game {
namespace {

constexpr int kSegments = 12;
constexpr float kSagExponent = 0.65f;
/// What a slack wire comes to rest on rather than hanging through it.
constexpr QueryFilter kRestsOn = QueryFilter({Layer::Objects, Layer::Bounds}).WithoutTriggers().AtMost(1);
/// A drop that is drawn as it hangs, without looking for anything below.
constexpr float kLeastCheckedDrop = 0.01f;
/// While its ends keep still, a wire looks again this often for what has come or gone below it.
constexpr int kFramesBetweenLooks = 10;
constexpr float kStillSquared = 1e-6f;  // square units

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
  const Vec2 a = joint.WorldAnchor(), b = joint.WorldConnectedAnchor();
  CalculateParabola(a, b, vertices);
  LieOnWhatIsBelow(a, b, vertices);
}

// A look costs a ray for each vertex, so a wire at rest keeps what it found for a few frames.
void DistanceJointWireBehaviour::LieOnWhatIsBelow(Vec2 a, Vec2 b, std::span<Vec2> vertices) {
  const bool moved = lifts.size() != vertices.size() || DistanceSquared(a, liftedFrom) > kStillSquared ||
                     DistanceSquared(b, liftedTo) > kStillSquared || liftedDistance != currentDistance;
  if (moved || --framesUntilLook <= 0) {
    // Wires laid together look in different frames.
    framesUntilLook = kFramesBetweenLooks + InstanceId() % kFramesBetweenLooks;
    liftedFrom = a;
    liftedTo = b;
    liftedDistance = currentDistance;
    lifts.assign(vertices.size(), 0);
    const int segments = static_cast<int>(vertices.size()) - 1;
    for (int i = 1; i < segments; ++i) {
      const Vec2 straight = LerpUnclamped(a, b, static_cast<float>(i) / static_cast<float>(segments));
      const float drop = straight.y - vertices[i].y;
      if (drop <= kLeastCheckedDrop) continue;
      if (const auto hit = physics::Raycast(straight, {0, -1}, drop, kRestsOn))
        lifts[i] = drop - hit->distance;
    }
  }
  for (size_t i = 0; i < vertices.size(); ++i) vertices[i].y += lifts[i];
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
