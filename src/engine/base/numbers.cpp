/*
 * Converts numbers to text and back, strictly: text that is not wholly one number, or is out of
 * range, gives no value.
 */
#include "engine/base/numbers.h"

#include <fmt/format.h>

#include <charconv>
#include <cmath>

namespace engine {
namespace {

template <class T>
std::optional<T> Parse(std::string_view text) {
  constexpr std::string_view kSpace = " \t\r\n";
  const size_t first = text.find_first_not_of(kSpace);
  if (first == text.npos) return std::nullopt;
  text = text.substr(first, text.find_last_not_of(kSpace) - first + 1);
  // from_chars refuses a plus sign, so it is dropped here. In "+-5" it stays, which makes the
  // parse fail.
  if (text.starts_with('+') && !text.starts_with("+-")) text.remove_prefix(1);
  T value{};
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // "12px" parses as 12 but ends early, and so is refused.
  if (error != std::errc{} || end != text.data() + text.size()) return std::nullopt;
  return value;
}

}  // namespace

std::string FormatFloat(float value) {
  if (std::isnan(value)) return "NaN";
  if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
  // Negative zero equals 0, so it is written as "0" and not "-0".
  return fmt::format("{}", value == 0 ? 0.f : value);
}

std::optional<float> ParseFloat(std::string_view text) { return Parse<float>(text); }
std::optional<int> ParseInt(std::string_view text) { return Parse<int>(text); }

}  // namespace engine
