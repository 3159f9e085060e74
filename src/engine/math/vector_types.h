/*
 * Defines the small vectors that the maths and physics code passes by value: a two-axis template
 * over the number type, and float vectors of three and four axes. Their constructors cast each
 * argument, so mixed number types can be given without suffixes. Dropping axes or going to whole
 * numbers has to be written out, while widening with extra axes has constructors of its own.
 * Operators return new values, and the compound forms of the pair are built on its plain ones.
 */
#pragma once

// Our own rather than GLM's, whose vectors either start undefined or are not trivially copyable.
// These start at zero and still travel in registers.

#include "engine/math/scalar.h"

namespace engine {

// Named in the constraint of a `Pair` constructor before they are defined. The names suffice
// there, since the members are read only when that constructor is instantiated.
struct Vec3;
struct Vec4;

template <Number T>
struct Pair {
  T x = 0;
  T y = 0;

  constexpr Pair() = default;
  // The casts let mixed types through inside braces, where narrowing would not compile. A fraction
  // given to a whole-number pair is cut off: 2.7 becomes 2.
  constexpr Pair(Number auto x, Number auto y) : x(static_cast<T>(x)), y(static_cast<T>(y)) {}
  constexpr explicit Pair(Number auto both) : Pair(both, both) {}
  // `Vec2i` turns into `Vec2` by itself, but the way back must be spelled `Vec2i(v)`, since it
  // cuts off fractions.
  template <Number U>
  constexpr explicit(std::is_integral_v<T>) Pair(Pair<U> other) : Pair(other.x, other.y) {}
  /// Drops the rest.
  template <class Wider>
  requires std::is_same_v<Wider, Vec3> || std::is_same_v<Wider, Vec4>
  constexpr explicit Pair(const Wider& wider) : Pair(wider.x, wider.y) {}

  // Index 0 is x and any other index is y.
  constexpr T& operator[](int axis) { return axis == 0 ? x : y; }
  constexpr const T& operator[](int axis) const { return axis == 0 ? x : y; }
  constexpr Pair operator-() const { return {-x, -y}; }
  friend constexpr bool operator==(Pair a, Pair b) { return a.x == b.x && a.y == b.y; }

// Each works axis by axis, and a single number stands for both axes.
#define RAGMIRE_ARITHMETIC(op)                                                           \
  friend constexpr Pair operator op(Pair a, Pair b) { return {a.x op b.x, a.y op b.y}; } \
  friend constexpr Pair operator op(Pair a, T b) { return {a.x op b, a.y op b}; }        \
  friend constexpr Pair operator op(T a, Pair b) { return {a op b.x, a op b.y}; }        \
  constexpr Pair& operator op##=(Pair other) { return *this = *this op other; }          \
  constexpr Pair& operator op##=(T other) { return *this = *this op other; }
  // With `Vec2i` the division is that of integers: {7, -7} / 2 gives {3, -3}.
  RAGMIRE_ARITHMETIC(+)
  RAGMIRE_ARITHMETIC(-)
  RAGMIRE_ARITHMETIC(*)
  RAGMIRE_ARITHMETIC(/)
#undef RAGMIRE_ARITHMETIC
};

using Vec2 = Pair<float>;
using Vec2i = Pair<int>;

struct Vec3 {
  float x = 0;
  float y = 0;
  float z = 0;

  constexpr Vec3() = default;
  constexpr Vec3(Number auto x, Number auto y, Number auto z)
      : x(static_cast<float>(x)), y(static_cast<float>(y)), z(static_cast<float>(z)) {}
  constexpr Vec3(Vec2 xy, float z) : x(xy.x), y(xy.y), z(z) {}
  constexpr explicit Vec3(float all) : x(all), y(all), z(all) {}

  constexpr Vec3 operator+(Vec3 o) const { return {x + o.x, y + o.y, z + o.z}; }
  constexpr Vec3 operator-(Vec3 o) const { return {x - o.x, y - o.y, z - o.z}; }
  // Takes the number on the right only: `v * k`, not `k * v`.
  constexpr Vec3 operator*(float k) const { return {x * k, y * k, z * k}; }
  bool operator==(const Vec3&) const = default;
};

struct Vec4 {
  float x = 0;
  float y = 0;
  float z = 0;
  float w = 0;

  constexpr Vec4() = default;
  constexpr Vec4(Number auto x, Number auto y, Number auto z, Number auto w)
      : x(static_cast<float>(x)),
        y(static_cast<float>(y)),
        z(static_cast<float>(z)),
        w(static_cast<float>(w)) {}
  constexpr Vec4(Vec2 xy, float z, float w) : x(xy.x), y(xy.y), z(z), w(w) {}
  constexpr Vec4(Vec2 xy, Vec2 zw) : Vec4(xy, zw.x, zw.y) {}
  constexpr Vec4(Vec3 xyz, float w) : x(xyz.x), y(xyz.y), z(xyz.z), w(w) {}
  constexpr explicit Vec4(float all) : x(all), y(all), z(all), w(all) {}

  // Indices 0 to 2 give x, y and z, and any other gives w.
  constexpr float& operator[](int i) { return i == 0 ? x : i == 1 ? y : i == 2 ? z : w; }
  constexpr float operator[](int i) const { return i == 0 ? x : i == 1 ? y : i == 2 ? z : w; }
  constexpr Vec4 operator+(Vec4 o) const { return {x + o.x, y + o.y, z + o.z, w + o.w}; }
  constexpr Vec4 operator-(Vec4 o) const { return {x - o.x, y - o.y, z - o.z, w - o.w}; }
  constexpr Vec4 operator*(float k) const { return {x * k, y * k, z * k, w * k}; }
  constexpr Vec4 operator/(float k) const { return {x / k, y / k, z / k, w / k}; }
  // Each axis has its own divisor: (8, 6, 4, 2) / (2, 3, 4, 1) gives (4, 2, 1, 2).
  constexpr Vec4 operator/(Vec4 o) const { return {x / o.x, y / o.y, z / o.z, w / o.w}; }
  bool operator==(const Vec4&) const = default;
};

}  // namespace engine
