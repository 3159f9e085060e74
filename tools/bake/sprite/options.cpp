/*
 * Turns the text of options and plain words into numbers, choices and points, and reports bad
 * input through `Line::Fail`. The code after a failed check relies on `Fail` not returning.
 */
#include "bake/sprite/options.h"

#include <fmt/format.h>

#include <algorithm>

namespace bake {

std::vector<float> ReadNumbers(const Line& line, std::string_view option, size_t least, size_t most) {
  std::vector<float> numbers;
  const auto text = line.Option(option);
  // A missing option is not held to `least`, so callers can take an empty result as the sign to
  // use their default.
  if (!text) return numbers;
  for (const std::string_view piece : Split(*text, ',')) numbers.push_back(line.ToNumber(piece));
  if (numbers.size() < least || numbers.size() > most) {
    line.Fail(fmt::format("\"{}\" cannot take {} numbers", option, numbers.size()));
  }
  return numbers;
}

int ReadChoice(const Line& line, std::string_view option, std::string_view choices, int fallback) {
  const auto text = line.Option(option);
  if (!text) return fallback;
  const auto known = Split(choices, ' ');
  const auto found = std::find(known.begin(), known.end(), *text);
  if (found == known.end()) line.Fail(fmt::format("\"{}\" is one of: {}", option, choices));
  // Callers use this index as a value, so the order of `choices` matters: in "none x y xy", "y"
  // gives 2.
  return static_cast<int>(found - known.begin());
}

float ReadPositive(const Line& line, std::string_view option, float fallback) {
  const float value = line.Option(option, fallback);
  // The fallback is checked as well.
  if (value <= 0) line.Fail(fmt::format("\"{}\" must be above zero", option));
  return value;
}

glm::vec2 ReadPair(const Line& line, size_t first) { return {line.Number(first), line.Number(first + 1)}; }

std::vector<glm::vec2> ReadPoints(const Line& line, size_t first, size_t least) {
  // `Size` counts the command word: 3 points from word 1 need a size of 4.
  if (line.Size() < first + least) line.Fail(fmt::format("\"{}\" needs {} points", line.Word(0), least));
  std::vector<glm::vec2> points;
  for (size_t i = first; i < line.Size(); ++i) {
    const auto pieces = Split(line.Word(i), ',');
    if (pieces.size() != 2) line.Fail(fmt::format("\"{}\" is not a point x,y", line.Word(i)));
    points.emplace_back(line.ToNumber(pieces[0]), line.ToNumber(pieces[1]));
  }
  return points;
}

}  // namespace bake
