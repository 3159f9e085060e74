#pragma once

#include <vector>

#include "engine/math/color.h"

namespace engine {

/// A function of one number, through keys in rising order of time.
/// In content: a constant, `[[time, value], ...]`, or `{"keys": [...], "smooth": true, "wrap": "Loop"}`.
struct Curve {
  struct Key {
    float time = 0;
    float value = 0;
  };
  enum class Wrap { Clamp, Loop, PingPong };

  std::vector<Key> keys;
  bool smooth = false;  // level at the ends and at peaks, flowing in between; else straight lines
  Wrap wrap = Wrap::Clamp;

  static Curve Constant(float value) { return {{{0, value}}}; }
  static Curve Linear(float time0, float value0, float time1, float value1) {
    return {{{time0, value0}, {time1, value1}}};
  }
  static Curve EaseInOut(float time0, float value0, float time1, float value1, Wrap wrap = Wrap::Clamp) {
    return {{{time0, value0}, {time1, value1}}, true, wrap};
  }

  /// 0 without keys.
  float Evaluate(float time) const;
};

/// A colour that changes along 0..1. In content: one colour, or `[[time, colour], ...]`.
struct Gradient {
  struct Key {
    float time = 0;
    Color color;
  };

  std::vector<Key> keys;

  /// White without keys.
  Color Evaluate(float time) const;
};

}  // namespace engine
