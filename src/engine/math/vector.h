#pragma once

#include "engine/math/vector_types.h"

namespace engine {

inline constexpr Vec2 kRight{1, 0};
inline constexpr Vec2 kLeft{-1, 0};
inline constexpr Vec2 kUp{0, 1};
inline constexpr Vec2 kDown{0, -1};

inline float Dot(Vec2 a, Vec2 b) { return a.x * b.x + a.y * b.y; }
inline float Cross(Vec2 a, Vec2 b) { return a.x * b.y - a.y * b.x; }
inline float LengthSquared(Vec2 v) { return Dot(v, v); }
inline float Length(Vec2 v) { return std::sqrt(Dot(v, v)); }
inline float DistanceSquared(Vec2 a, Vec2 b) { return LengthSquared(a - b); }
inline float Distance(Vec2 a, Vec2 b) { return Length(a - b); }
inline bool IsFinite(Vec2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }

/// The zero vector when `v` is too short to have a direction.
inline Vec2 Normalised(Vec2 v) {
  const float length = Length(v);
  return length > 1e-5f ? v / length : Vec2{};
}
inline Vec2 ClampLength(Vec2 v, float maxLength) {
  return LengthSquared(v) > maxLength * maxLength ? v * (maxLength / Length(v)) : v;
}

/// `v` turned a quarter anticlockwise.
inline Vec2 Perpendicular(Vec2 v) { return {-v.y, v.x}; }
inline Vec2 Reflect(Vec2 direction, Vec2 normal) { return direction - 2 * Dot(direction, normal) * normal; }
inline Vec2 Abs(Vec2 v) { return {std::abs(v.x), std::abs(v.y)}; }
inline Vec2 Min(Vec2 a, Vec2 b) { return {Min(a.x, b.x), Min(a.y, b.y)}; }
inline Vec2 Max(Vec2 a, Vec2 b) { return {Max(a.x, b.x), Max(a.y, b.y)}; }

inline Vec2 LerpUnclamped(Vec2 from, Vec2 to, float t) { return from + (to - from) * t; }
inline Vec2 Lerp(Vec2 from, Vec2 to, float t) { return LerpUnclamped(from, to, Clamp01(t)); }
inline Vec2 MoveTowards(Vec2 from, Vec2 to, float maxDelta) {
  return from + ClampLength(to - from, maxDelta);
}

/// The unit vector at `degrees` anticlockwise from the x axis.
inline Vec2 FromAngle(float degrees) {
  return {std::cos(degrees * kDegToRad), std::sin(degrees * kDegToRad)};
}
/// The direction of `v` in degrees, -180 to 180.
inline float AngleOf(Vec2 v) { return std::atan2(v.y, v.x) * kRadToDeg; }
/// The anticlockwise turn from one direction to another in degrees; 0 when either is zero.
inline float SignedAngle(Vec2 from, Vec2 to) {
  const Vec2 turn{Dot(from, to), Cross(from, to)};
  return turn == Vec2{} ? 0 : AngleOf(turn);
}
inline float AngleBetween(Vec2 a, Vec2 b) { return std::abs(SignedAngle(a, b)); }
inline Vec2 Rotated(Vec2 v, float degrees) {
  const Vec2 axis = FromAngle(degrees);
  return v.x * axis + v.y * Perpendicular(axis);
}

}  // namespace engine
