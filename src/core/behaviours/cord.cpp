#include "core/behaviours/cord.h"

#include <cmath>

#include "engine/physics/queries.h"
#include "engine/reflect/describe.h"
#include "engine/render/shapes/line_renderer.h"

namespace game {
namespace {

constexpr int kMostSegments = 64;
/// What a hanging cord comes to rest on rather than passing through.
constexpr QueryFilter kRestsOn = QueryFilter({Layer::Objects, Layer::Bounds}).WithoutTriggers().AtMost(1);

}  // namespace

COMPONENT(CordBehaviour) { type.Authored(FIELDS(Line, Other, Anchor, OtherAnchor, Length, Segments)); }

void CordBehaviour::OnFirstFrame() {
  if (!Line) return;
  Line->worldSpace = true;
  Line->positions.assign(Clamp(Segments, 1, kMostSegments) + 1, object->Position());
}

void CordBehaviour::OnBeforeDraw() {
  if (!Line || !Other) {
    if (Line) Line->enabled = false;
    return;
  }
  const Vec2 from = object->TransformPoint(Anchor), to = Other->TransformPoint(OtherAnchor);
  // A parabola deep enough to make up the length that the straight line lacks, lying on the floor or on
  // whatever else is below where it would hang through it.
  const float span = Distance(from, to);
  const float slack = Max(Length - span, 0);
  const float sag = Min(std::sqrt(3 * span * slack / 8), Length / 2);
  const size_t last = Line->positions.size() - 1;
  for (size_t i = 0; i <= last; ++i) {
    const float t = static_cast<float>(i) / static_cast<float>(last);
    const Vec2 straight = Lerp(from, to, t);
    const float drop = 4 * sag * t * (1 - t);
    float rest = drop;
    if (drop > 0.01f) {
      if (const auto hit = physics::Raycast(straight, {0, -1}, drop, kRestsOn)) rest = hit->distance;
    }
    Line->positions[i] = straight - Vec2(0, rest);
  }
}

}  // namespace game
