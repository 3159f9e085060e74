/*
 * Answers geometric questions by asking the physics engine about colliders, and adjusts or rates
 * bodies and joints from their mass and motion. ClosestPointFix is ClosestPointOnAny over a body's
 * own colliders, with a fallback.
 */
#include "core/utils/queries.h"

#include <algorithm>

#include "engine/physics/joint.h"
#include "engine/physics/queries.h"

namespace game::Utils {
namespace {

constexpr int kRaySamples = 32;
constexpr float kRayOvershoot = 1.1f;

// Looks at every collider found at the point, so another object overlapping the target does not
// hide it.
bool IsInside(Ref<GameObject> target, Vec2 point) {
  const Overlaps found = physics::OverlapPoint(point);
  return std::any_of(found.begin(), found.end(),
                     [&](Ref<Collider> collider) { return target == collider->object; });
}

}  // namespace

std::optional<Vec2> ClosestPointOnAny(std::span<const Ref<Collider>> colliders, Vec2 point) {
  std::optional<Vec2> best;
  for (Ref<Collider> collider : colliders) {
    if (!collider) continue;
    const Vec2 candidate = collider->ClosestPoint(point);
    // Squared distances order the same as real ones and spare the roots. On a tie the earlier
    // collider wins.
    if (!best || DistanceSquared(candidate, point) < DistanceSquared(*best, point)) best = candidate;
  }
  return best;
}

Vec2 ClosestPointFix(const Rigidbody& body, Vec2 point) {
  return ClosestPointOnAny(body.AttachedColliders(), point).value_or(point);
}

Vec2 CastRayUntilOutside(Ref<GameObject> target, Vec2 minPoint, Vec2 direction, float distance) {
  const Vec2 end = minPoint + direction * distance * kRayOvershoot;
  // Walks from the far end back, so the first sample inside is the farthest and can be returned at
  // once. For a unit direction and a distance of 10 the ray is 11 long, with samples about 0.35
  // apart.
  for (int i = kRaySamples - 1; i >= 0; --i) {
    const Vec2 sample = Lerp(minPoint, end, static_cast<float>(i) / (kRaySamples - 1));
    if (IsInside(target, sample)) return sample;
  }
  LogWarning("Attempt to CastRayUntilOutside but the ray never reaches the target body");
  return minPoint;
}

void SetPointVelocity(Rigidbody& body, Vec2 velocity, Vec2 position) {
  // A velocity of almost zero leaves the body as it is, rather than braking it.
  if (LengthSquared(velocity) < 1e-15f) return;
  const Vec2 arm = body.WorldCentreOfMass() - position;
  const float turning = std::abs(Dot(velocity, arm));
  body.SetVelocity(Lerp(body.Velocity(), velocity, 1 - turning));
  body.SetAngularVelocity(Lerp(body.AngularVelocity(), Cross(velocity, arm), turning));
}

float CalculateBreakForceForCable(const Joint& joint, float baseStrength, float referenceMass,
                                  float massInfluence) {
  // An unbreakable joint stays so, whatever the masses.
  if (baseStrength == kInfinity) return kInfinity;
  const Ref<Rigidbody> own = joint.AttachedBody();
  const Ref<Rigidbody> connected = joint.ConnectedBody();
  // A missing own body counts as the reference mass, and a missing connected one is ignored.
  const float ownMass = own ? own->Mass() : referenceMass;
  const float heavier = connected ? Max(ownMass, connected->Mass()) : ownMass;
  // With strength 100, reference mass 2 and a heavier body of 6, the ratio is 3; an influence of
  // 0.5 makes the factor 2 and the result 200.
  return baseStrength * Lerp(1, heavier / referenceMass, massInfluence);
}

}  // namespace game::Utils
