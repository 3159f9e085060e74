#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace game::Utils {

/// "999 B", "12 kB", "3 MB" or "1 GB", rounded down.
std::string GetFormattedByteString(uint64_t bytes);

/// Wraps text from outside so that any tags in it are shown, not obeyed.
std::string EscapeRichText(std::string_view text);

}  // namespace game::Utils
