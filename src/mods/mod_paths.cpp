/*
 * Joins a path to a folder and tells whether the result is still below that folder.
 * `ResolveInsideFolder` first resolves with `ResolveAgainst`, then has `LiesInside` compare both
 * paths by segments.
 */
#include "mods/mod_paths.h"

#include <algorithm>
#include <vector>

namespace game {
namespace {

std::vector<std::filesystem::path> Segments(const std::filesystem::path& path) {
  std::vector<std::filesystem::path> segments(path.begin(), path.end());
  // "Mods/" ends in an empty segment, which says nothing.
  while (!segments.empty() && segments.back().empty()) segments.pop_back();
  return segments;
}

}  // namespace

std::filesystem::path ResolveAgainst(const std::filesystem::path& folder, const std::filesystem::path& path) {
  return std::filesystem::absolute(folder / path).lexically_normal();
}

// `resolved` is compared as it stands, so it must already be absolute and normal; a ".." left in
// it would count as an ordinary segment.
bool LiesInside(const std::filesystem::path& folder, const std::filesystem::path& resolved) {
  const auto outer = Segments(std::filesystem::absolute(folder).lexically_normal());
  const auto inner = Segments(resolved);
  // The size test rules out the folder itself and keeps `std::equal` from reading past the end of
  // `inner`.
  return inner.size() > outer.size() && std::equal(outer.begin(), outer.end(), inner.begin());
}

std::optional<std::filesystem::path> ResolveInsideFolder(const std::filesystem::path& folder,
                                                         const std::filesystem::path& path) {
  std::filesystem::path resolved = ResolveAgainst(folder, path);
  if (!LiesInside(folder, resolved)) return {};
  return resolved;
}

}  // namespace game
