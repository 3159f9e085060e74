/*
 * Parses an argument's text into sweep points, wobbles and a weight, then evaluates them over a
 * layer. Random ranges are rolled once, while parsing, so a value gives the same curve however
 * often it is read. The order of the rolls decides the outcome, and changing it changes existing
 * sounds.
 */
#include "bake/sound/value.h"

#include <fmt/format.h>

#include <cctype>
#include <charconv>

#include "bake/source.h"

namespace bake::sound {
namespace {

/// Values are worked out once in this many samples, and joined by straight lines.
constexpr int kControlStep = 16;

// The whole text has to be a number, so "1x" fails. from_chars accepts "inf" and "nan", hence the
// test for finite.
float ParseNumber(std::string_view text) {
  float number = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
  if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(number)) {
    throw std::runtime_error(fmt::format("'{}' is not a number", text));
  }
  return number;
}

// A range binds tighter than a product, and a product tighter than a sum: "2*1~3" doubles a roll
// between 1 and 3. The left end is rolled in a statement of its own because C++ leaves the order
// of function arguments open.
float RollFactor(std::string_view text, const Variables& variables, Dice& dice) {
  if (const size_t tilde = text.find('~'); tilde != text.npos) {
    const float from = RollFactor(text.substr(0, tilde), variables, dice);
    return dice.Between(from, RollFactor(text.substr(tilde + 1), variables, dice));
  }
  if (!text.starts_with('$')) return ParseNumber(text);
  const auto variable = variables.find(text.substr(1));
  if (variable == variables.end()) throw std::runtime_error(fmt::format("unknown variable '{}'", text));
  return variable->second;
}

float Roll(std::string_view text, const Variables& variables, Dice& dice) {
  // The last sign that follows an operand joins two terms; any other belongs to a number.
  for (size_t i = text.size(); i-- > 1;) {
    if ((text[i] != '+' && text[i] != '-') || !std::isalnum(uint8_t(text[i - 1]))) continue;
    // Splitting at the last sign groups from the left: "5-2-1" is (5-2)-1, or 2. In "3*-2" the
    // sign follows no operand and stays with the 2.
    const float left = Roll(text.substr(0, i), variables, dice);
    const float right = Roll(text.substr(i + 1), variables, dice);
    return text[i] == '+' ? left + right : left - right;
  }
  float product = 1;
  for (std::string_view factor : Split(text, '*')) product *= RollFactor(factor, variables, dice);
  return product;
}

}  // namespace

Value::Value(std::string_view text, const Variables& variables, Dice& dice) {
  const auto roll = [&](std::string_view part) { return Roll(part, variables, dice); };
  if (const size_t colon = text.find(':'); colon != text.npos) {
    weight = roll(text.substr(colon + 1));
    text = text.substr(0, colon);
  }
  while (text.ends_with(')')) {
    const size_t open = text.rfind('(');
    const size_t star = text.rfind('*', open);
    const std::string_view kind = text.substr(star + 1, open - star - 1);
    const auto arguments = Split(text.substr(open + 1, text.size() - open - 2), ',');
    if (star == text.npos || arguments.size() != 2 || (kind != "sin" && kind != "rnd")) {
      throw std::runtime_error(fmt::format("'{}' must end in *sin(RATE,DEPTH) or *rnd(RATE,DEPTH)", text));
    }
    // Braces evaluate from left to right, which fixes the order of the rolls. WobbleAt needs a
    // rate that is not negative, as it casts turns to unsigned.
    wobbles.push_back({kind == "rnd", std::abs(roll(arguments[0])), roll(arguments[1]), dice.Next()});
    text = text.substr(0, star);
  }
  for (std::string_view point : Split(text, '>')) {
    const size_t at = point.find('@');
    points.push_back({at == point.npos ? -1 : roll(point.substr(at + 1)), roll(point.substr(0, at))});
  }
}

float Value::SweepAt(float seconds, float duration) const {
  const auto timeOf = [&](size_t i) {
    return points[i].seconds >= 0 ? points[i].seconds : duration * float(i) / float(points.size() - 1);
  };
  for (size_t i = 1; i < points.size(); ++i) {
    if (seconds >= timeOf(i)) continue;
    const float from = points[i - 1].value, to = points[i].value;
    // Holds the first value until its time comes. Past this line the two times differ, so the
    // division is sound.
    if (seconds <= timeOf(i - 1)) return from;
    const float t = (seconds - timeOf(i - 1)) / (timeOf(i) - timeOf(i - 1));
    // Pitch and loudness are heard as ratios.
    return from > 0 && to > 0 ? from * std::pow(to / from, t) : std::lerp(from, to, t);
  }
  return points.back().value;
}

float Value::WobbleAt(const Wobble& wobble, float seconds, const Layer& layer) {
  // A cyclic layer needs whole turns, or its end would not meet its start: 2.6 hertz over 2
  // seconds is 5.2 turns, rounded to 5, so it runs at 2.5 hertz. The knots wrap at the same count.
  const float turnsInLoop = std::max(1.0f, std::round(wobble.rate * layer.Seconds()));
  const float turns = seconds * (layer.cyclic ? turnsInLoop / layer.Seconds() : wobble.rate);
  const float fraction = turns - std::floor(turns);
  if (!wobble.random) return 1 + wobble.depth * std::sin(kTau * fraction);
  const auto knot = [&](uint64_t i) {
    return Dice(wobble.seed + (layer.cyclic ? i % uint64_t(turnsInLoop) : i)).Signed();
  };
  const float eased = fraction * fraction * (3 - 2 * fraction);
  return 1 + wobble.depth * std::lerp(knot(uint64_t(turns)), knot(uint64_t(turns) + 1), eased);
}

std::vector<float> Value::Over(const Layer& layer) const {
  std::vector<float> values(layer.Size(), Number());
  if (points.size() == 1 && wobbles.empty()) return values;
  const auto at = [&](int sample) {
    const float seconds = float(sample) / float(layer.sampleRate);
    float value = SweepAt(seconds, layer.Seconds());
    for (const Wobble& wobble : wobbles) value *= WobbleAt(wobble, seconds, layer);
    return value;
  };
  float from = at(0);
  for (int first = 0; first < layer.Size(); first += kControlStep) {
    // May lie past the end of the layer; the last line is then simply cut short.
    const float to = at(first + kControlStep);
    const float slope = (to - from) / kControlStep;
    for (int i = first; i < std::min(first + kControlStep, layer.Size()); ++i) {
      values[i] = from + slope * float(i - first);
    }
    from = to;
  }
  return values;
}

}  // namespace bake::sound
