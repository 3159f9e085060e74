#pragma once

#include <cstdint>
#include <string_view>

/// Version texts such as "1.26.6" or "1.27 preview 2", as saves and mods carry them.
namespace game::GameVersion {

inline constexpr std::string_view Version = "1.26.6";

/// A number that grows with the version. Throws `std::invalid_argument` for a text that is none.
int ParseBuildIndex(std::string_view input);

inline int64_t GetDifference(std::string_view a, std::string_view b) {
  return int64_t{ParseBuildIndex(a)} - ParseBuildIndex(b);
}
inline bool IsOlderThan(std::string_view a, std::string_view b) { return GetDifference(a, b) < 0; }
inline bool IsAtLeast(std::string_view a, std::string_view b) { return GetDifference(a, b) >= 0; }
inline bool IsNewerThan(std::string_view a, std::string_view b) { return GetDifference(a, b) > 0; }

}  // namespace game::GameVersion
