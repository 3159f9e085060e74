#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace engine {

/// The shortest text that reads back as `value`; "Infinity", "-Infinity" or "NaN" for those.
std::string FormatFloat(float value);

/// These ignore the locale, allow a sign and white space around the number, and nothing else.
std::optional<float> ParseFloat(std::string_view text);
std::optional<int> ParseInt(std::string_view text);

}  // namespace engine
