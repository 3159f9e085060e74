#pragma once

// Small questions to, and about, rigid bodies and joints.

#include <optional>
#include <span>

#include "core/prelude.h"

namespace engine {
class Collider;
class Joint;
class Rigidbody;
}  // namespace engine

namespace game::Utils {

/// The nearest point on any of the colliders that still exist.
std::optional<Vec2> ClosestPointOnAny(std::span<const Ref<Collider>> colliders, Vec2 point);
/// The nearest point on any of the body's colliders; `point` itself if it has none.
Vec2 ClosestPointFix(const Rigidbody& body, Vec2 point);

/// The last of 32 points along a ray that lies inside a collider of `target`. The ray is made a tenth longer.
/// If none does, it warns and gives `minPoint`.
Vec2 CastRayUntilOutside(Ref<GameObject> target, Vec2 minPoint, Vec2 direction, float distance);

/// Steers the body so that its point at `position` moves more like `velocity`.
void SetPointVelocity(Rigidbody& body, Vec2 velocity, Vec2 position);

/// A break force that grows with the heavier of the joint's bodies. With `massInfluence` 0 it is
/// `baseStrength`; with 1, that times the body's mass over `referenceMass`.
float CalculateBreakForceForCable(const Joint& joint, float baseStrength, float referenceMass,
                                  float massInfluence);

}  // namespace game::Utils
