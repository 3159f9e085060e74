#pragma once

#include "core/prelude.h"

namespace game::Utils {

inline constexpr float UnitsToMeters = 0.82397f;
inline constexpr float MetersToUnits = 1.213636f;

/// Carries `value` from the first range into the second, without clamping.
constexpr float MapRange(float lower1, float upper1, float lower2, float upper2, float value) {
  return (upper2 - lower2) * (value - lower1) / (upper1 - lower1) + lower2;
}

inline float NaNFallback(float value, float fallback) { return std::isnan(value) ? fallback : value; }
inline Vec2 NaNFallback(Vec2 value, float fallback) {
  return {NaNFallback(value.x, fallback), NaNFallback(value.y, fallback)};
}

/// Closes in on `target` at the same pace whatever the frame rate.
template <class T>
T SmoothApproach(T past, std::type_identity_t<T> target, float speed, float deltaTime) {
  return NaNFallback((past - target) * std::exp(-speed * deltaTime) + target, 0);
}

/// Turns a blend factor per second into the factor for one step of `deltaTime`.
inline float GetLerpFactorDeltaTime(float lerpFactor, float deltaTime) {
  return 1 - std::pow(1 - lerpFactor, deltaTime);
}

/// The remainder with the sign of `b`.
inline float Mod(float a, float b) { return a - std::floor(a / b) * b; }
/// Into [0, 360).
inline float NormaliseAngle(float degrees) { return Mod(degrees, 360); }
/// A triangle wave with the range, period and phase of the sine.
inline float Triangle(float radians) { return 2 * std::abs(Mod(radians / kPi - 0.5f, 2) - 1) - 1; }
inline float Cosh(float x) { return std::cosh(x); }

/// The nearest multiple of `snap`; a step of zero changes nothing.
inline float Snap(float value, float snap) {
  return Approximately(snap, 0) ? value : Round(value / snap) * snap;
}
inline Vec2 Snap(Vec2 value, float snap) { return {Snap(value.x, snap), Snap(value.y, snap)}; }

}  // namespace game::Utils
