/*
 * Finds the two keys around a time and blends between them, for numbers and for colours; before
 * the first key and after the last, the end value holds.
 */
#include "engine/math/curve.h"

namespace engine {
namespace {

/// The index of the first key after `time`.
template <class Key>
size_t KeyAfter(const std::vector<Key>& keys, float time) {
  // The key before the result is not later than the time and the result is, so callers can divide
  // by the distance between the two.
  size_t index = 0;
  while (index < keys.size() && keys[index].time <= time) ++index;
  return index;
}

/// A slope that never makes the curve overshoot its keys.
float SlopeAt(const std::vector<Curve::Key>& keys, size_t i) {
  if (i == 0 || i + 1 == keys.size()) return 0;
  const float before = (keys[i].value - keys[i - 1].value) / (keys[i].time - keys[i - 1].time);
  const float after = (keys[i + 1].value - keys[i].value) / (keys[i + 1].time - keys[i].time);
  // The harmonic mean, which leans to the gentler side: slopes 1 and 3 give 1.5. At a peak, a dip
  // or a flat stretch the slope is 0.
  return before * after > 0 ? 2 / (1 / before + 1 / after) : 0;
}

}  // namespace

float Curve::Evaluate(float time) const {
  if (keys.empty()) return 0;
  const float start = keys.front().time;
  const float length = keys.back().time - start;
  // With keys from 1 to 3, time 4.5 reads as 2.5 in a loop and as 1.5 in ping-pong.
  if (length > 0 && wrap == Wrap::Loop) time = start + Repeat(time - start, length);
  if (length > 0 && wrap == Wrap::PingPong) time = start + PingPong(time - start, length);

  const size_t next = KeyAfter(keys, time);
  if (next == 0) return keys.front().value;
  if (next == keys.size()) return keys.back().value;
  const Key& a = keys[next - 1];
  const Key& b = keys[next];
  const float span = b.time - a.time;
  const float t = (time - a.time) / span;
  if (!smooth) return LerpUnclamped(a.value, b.value, t);
  // The added term is 0 at both keys, so it bends the curve to their slopes without moving its
  // ends.
  return SmoothStep(a.value, b.value, t) +
         span * t * (1 - t) * ((1 - t) * SlopeAt(keys, next - 1) - t * SlopeAt(keys, next));
}

Color Gradient::Evaluate(float time) const {
  if (keys.empty()) return colors::kWhite;
  const size_t next = KeyAfter(keys, time);
  if (next == 0) return keys.front().color;
  if (next == keys.size()) return keys.back().color;
  const Key& a = keys[next - 1];
  const Key& b = keys[next];
  return LerpUnclamped(a.color, b.color, (time - a.time) / (b.time - a.time));
}

}  // namespace engine
