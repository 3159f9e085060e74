#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "bake/sound/dice.h"
#include "bake/sound/layer.h"

namespace bake::sound {

using Variables = std::map<std::string, float, std::less<>>;

/// An argument with its random ranges rolled: a number, or a sweep, possibly with wobbles on top.
class Value {
 public:
  explicit Value(float number) : points{{0, number}} {}
  /// Throws std::runtime_error when the text is no value.
  Value(std::string_view text, const Variables& variables, Dice& dice);

  /// The value at the start, for arguments that cannot change over time.
  float Number() const { return points[0].value; }
  /// What follows a colon; 1 without one.
  float Weight() const { return weight; }
  /// The value at each sample of the layer.
  std::vector<float> Over(const Layer& layer) const;

 private:
  struct Point {
    float seconds;  // negative: spread evenly over the layer
    float value;
  };
  struct Wobble {
    bool random;
    float rate;  // hertz
    float depth;
    uint64_t seed;
  };

  float SweepAt(float seconds, float duration) const;
  static float WobbleAt(const Wobble& wobble, float seconds, const Layer& layer);

  std::vector<Point> points;
  std::vector<Wobble> wobbles;
  float weight = 1;
};

}  // namespace bake::sound
