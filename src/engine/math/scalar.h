#pragma once

#include <cmath>
#include <limits>
#include <type_traits>

namespace engine {

inline constexpr float kPi = 3.14159265358979f;
inline constexpr float kTau = 2 * kPi;
inline constexpr float kDegToRad = kPi / 180;
inline constexpr float kRadToDeg = 180 / kPi;
inline constexpr float kInfinity = std::numeric_limits<float>::infinity();
inline constexpr float kLargestFloat = std::numeric_limits<float>::max();
inline constexpr float kSmallestFloat = std::numeric_limits<float>::denorm_min();

template <class T>
concept Number = std::is_arithmetic_v<T>;

/// `Min`, `Max` and `Clamp` take mixed types, so `Max(speed, 0)` needs no suffix.
template <Number A, Number B>
constexpr std::common_type_t<A, B> Min(A a, B b) {
  using T = std::common_type_t<A, B>;
  return T(a) < T(b) ? T(a) : T(b);
}

template <Number A, Number B>
constexpr std::common_type_t<A, B> Max(A a, B b) {
  using T = std::common_type_t<A, B>;
  return T(a) > T(b) ? T(a) : T(b);
}

/// Tests the lower bound first, so reversed bounds are harmless. NaN passes through.
template <Number T, Number Low, Number High>
constexpr std::common_type_t<T, Low, High> Clamp(T value, Low low, High high) {
  using R = std::common_type_t<T, Low, High>;
  return R(value) < R(low) ? R(low) : R(value) > R(high) ? R(high) : R(value);
}

constexpr float Clamp01(float value) { return Clamp(value, 0, 1); }
constexpr float Square(float value) { return value * value; }
/// 1 for zero and above, else -1.
constexpr float Sign(float value) { return value >= 0 ? 1.f : -1.f; }

constexpr float LerpUnclamped(float from, float to, float t) { return from + (to - from) * t; }
/// `t` is clamped to 0..1.
constexpr float Lerp(float from, float to, float t) { return LerpUnclamped(from, to, Clamp01(t)); }
/// Where `value` lies between the two, clamped to 0..1; 0 when they are equal.
constexpr float InverseLerp(float from, float to, float value) {
  return from == to ? 0 : Clamp01((value - from) / (to - from));
}
constexpr float SmoothStep(float from, float to, float t) {
  t = Clamp01(t);
  return LerpUnclamped(from, to, t * t * (3 - 2 * t));
}
inline float MoveTowards(float from, float to, float maxDelta) {
  return std::abs(to - from) <= maxDelta ? to : from + Sign(to - from) * maxDelta;
}

/// Halves go to the even neighbour.
inline float Round(float value) { return std::rint(value); }
/// Truncates. Saturates instead of overflowing, and NaN gives 0.
constexpr int ToInt(float value) {
  constexpr float kLargestInt = 2147483520.f;
  return value != value ? 0 : static_cast<int>(Clamp(value, -kLargestInt, kLargestInt));
}
inline int RoundToInt(float value) { return ToInt(Round(value)); }
inline int FloorToInt(float value) { return ToInt(std::floor(value)); }
inline int CeilToInt(float value) { return ToInt(std::ceil(value)); }

/// Wraps into 0..length.
inline float Repeat(float value, float length) {
  return Clamp(value - std::floor(value / length) * length, 0, length);
}
inline float PingPong(float value, float length) {
  return length - std::abs(Repeat(value, length * 2) - length);
}

/// Wraps degrees into (-180, 180].
inline float WrapAngle(float degrees) {
  const float wrapped = Repeat(degrees, 360);
  return wrapped > 180 ? wrapped - 360 : wrapped;
}
/// The shortest turn between two angles, in degrees.
inline float DeltaAngle(float from, float to) { return WrapAngle(to - from); }
inline float LerpAngle(float from, float to, float t) { return from + DeltaAngle(from, to) * Clamp01(t); }

inline bool Approximately(float a, float b) {
  return std::abs(b - a) < Max(1e-6f * Max(std::abs(a), std::abs(b)), kSmallestFloat * 8);
}

}  // namespace engine
