#include "engine/physics/solver/sweep.h"

#include <box2d/b2_time_of_impact.h>

#include "engine/physics/solver/world.h"

namespace engine::solver {
namespace {

/// A body may sink this share of its core's radius into something; the solver pushes it out again.
constexpr float kHarmlessDepth = 0.5f;

/// The way of a body through the last step.
b2Sweep SweepOf(const Body& body) {
  const b2Body& box = *body.box;
  const b2Transform start(ToBox(body.previous.position), b2Rot(body.previous.radians));
  return {.localCenter = box.GetLocalCenter(),
          .c0 = b2Mul(start, box.GetLocalCenter()),
          .c = box.GetWorldCenter(),
          .a0 = body.previous.radians,
          .a = box.GetAngle(),
          .alpha0 = 0};
}

b2Transform FrameAt(const b2Sweep& sweep, float time) {
  b2Transform frame;
  sweep.GetTransform(&frame, time);
  return frame;
}

void Rewind(Body& body, const b2Sweep& sweep, float time) {
  body.box->SetTransform(FrameAt(sweep, time).p, LerpUnclamped(sweep.a0, sweep.a, time));
}

bool Blocks(const Shape& own, const Shape& other) {
  return !other.isTrigger && World::Get().MayMeet(own, other);
}

/// When `piece` strikes `obstacle`, which stands still, if that is before `latest` and more than a graze.
std::optional<float> TimeOfImpact(const Piece& piece, const b2Sweep& sweep, const Piece& obstacle,
                                  float latest, float harmlessDepth) {
  const b2Body& other = *obstacle.shape->box;
  b2TOIInput input;
  input.proxyA.Set(piece.fixture->GetShape(), 0);
  input.proxyB.Set(obstacle.fixture->GetShape(), 0);
  input.sweepA = sweep;
  input.sweepB = {{0, 0}, other.GetPosition(), other.GetPosition(), other.GetAngle(), other.GetAngle(), 0};
  input.tMax = latest;
  b2TOIOutput impact;
  b2TimeOfImpact(&impact, &input);
  if (impact.state != b2TOIOutput::e_touching || impact.t <= 0) return std::nullopt;

  // Radii are left out because the skins already overlap, which would hide the normal.
  const b2DistanceInput atImpact{input.proxyA, input.proxyB, FrameAt(sweep, impact.t), other.GetTransform(),
                                 false};
  b2SimplexCache cache{};
  b2DistanceOutput gap;
  b2Distance(&gap, &cache, &atImpact);
  b2Vec2 inwards = gap.pointB - gap.pointA;
  inwards.Normalize();
  const b2Vec2 end = b2Mul(FrameAt(sweep, 1), b2MulT(atImpact.transformA, gap.pointA));
  return b2Dot(end - gap.pointA, inwards) > harmlessDepth ? std::optional(impact.t) : std::nullopt;
}

void SweepWholeShape(Body& body) {
  const b2Sweep sweep = SweepOf(body);
  const float harmlessDepth = kHarmlessDepth * body.core.radius;
  const b2Transform start = FrameAt(sweep, 0);
  b2Sweep struck = sweep;
  float earliest = 1;
  for (const Shape* shape : body.shapes) {
    if (shape->isTrigger) continue;
    for (const Piece& piece : shape->pieces) {
      b2AABB area = piece.Box(start);
      area.Combine(piece.Box(shape->Frame()));
      World::Get().ForEachNear(area, [&](const Piece& obstacle) {
        if (!Blocks(*shape, *obstacle.shape)) return;
        // As seen from the obstacle, so that things that fly along together do not stop each other.
        b2Sweep relative = sweep;
        if (const Body* other = obstacle.shape->body) {
          relative.c0 += other->box->GetPosition() - ToBox(other->previous.position);
        }
        if (const std::optional<float> time =
                TimeOfImpact(piece, relative, obstacle, earliest, harmlessDepth)) {
          earliest = *time;
          struck = relative;
        }
      });
    }
  }
  if (earliest < 1) Rewind(body, struck, earliest);
}

void SweepCore(Body& body) {
  const b2Sweep sweep = SweepOf(body);
  const b2Vec2 from = b2Mul(FrameAt(sweep, 0), body.core.centre),
               to = body.box->GetWorldPoint(body.core.centre);
  b2Vec2 direction = to - from;
  const float length = direction.Normalize();
  const Piece probe = Piece::Circle(FromBox(from), (1 - kHarmlessDepth) * body.core.radius);
  const b2Vec2 margin(probe.radius, probe.radius);

  float reach = length;
  World::Get().ForEachNear({b2Min(from, to) - margin, b2Max(from, to) + margin}, [&](const Piece& obstacle) {
    const Shape& other = *obstacle.shape;
    if (other.box->GetType() != b2_staticBody || !Blocks(*body.core.shape, other)) return;
    if (const auto hit = CastCircle(obstacle, other.Frame(), from, probe.radius, direction, reach)) {
      reach = hit->distance;
    } else if (const auto deepHit = CastCircle(obstacle, other.Frame(), from, 0, direction, reach)) {
      // The probe began inside the obstacle; its centre at least stays out.
      reach = Max(deepHit->distance - b2_linearSlop, 0);
    }
  });
  if (reach >= length) return;
  const float radians = LerpUnclamped(sweep.a0, sweep.a, reach / length);
  body.box->SetTransform(from + reach * direction - b2Mul(b2Rot(radians), body.core.centre), radians);
}

}  // namespace

void StopAtFirstImpact(Body& body) {
  // No point of the core has moved further than this.
  const float turn = std::abs(body.box->GetAngle() - body.previous.radians);
  const float shift = Distance(FromBox(body.box->GetPosition()), body.previous.position);
  if (shift + turn * body.core.centre.Length() <= kHarmlessDepth * body.core.radius) return;
  if (body.owner.Continuous()) SweepWholeShape(body);
  SweepCore(body);
}

}  // namespace engine::solver
