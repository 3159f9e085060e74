#pragma once

// Box2D aborts on its assertions, and one NaN spreads through a whole island. Every number that goes
// in is therefore finite and within these bounds.

#include <box2d/b2_math.h>

#include "engine/math/vector.h"

namespace engine::solver {

inline constexpr float kMaxCoordinate = 1e6f;
inline constexpr float kMaxSpeed = 1e5f;
inline constexpr float kMaxForce = 1e12f;
inline constexpr float kMaxFactor = 1e6f;  // drag, gravity, friction, frequency
inline constexpr float kMinMass = 1e-4f;
inline constexpr float kMaxMass = 1e6f;

inline b2Vec2 ToBox(Vec2 v) { return {v.x, v.y}; }
inline Vec2 FromBox(b2Vec2 v) { return {v.x, v.y}; }

/// Within plus or minus `bound`; NaN gives 0.
inline float Bounded(float value, float bound) { return value == value ? Clamp(value, -bound, bound) : 0; }
inline Vec2 Bounded(Vec2 v, float bound) { return {Bounded(v.x, bound), Bounded(v.y, bound)}; }
/// Within 0..`bound`; NaN gives 0.
inline float NonNegative(float value, float bound) { return value > 0 ? Min(value, bound) : 0; }

/// False also when it is not finite.
inline bool IsInWorld(Vec2 point) {
  return std::abs(point.x) <= kMaxCoordinate && std::abs(point.y) <= kMaxCoordinate;
}

inline b2Transform Unmoved() { return {{0, 0}, b2Rot(0)}; }

}  // namespace engine::solver
