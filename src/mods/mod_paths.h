#pragma once

#include <filesystem>
#include <optional>

namespace game {

// Paths that come from files made elsewhere ("mod.json", a mod's calls) are only used inside the mods folder.
// These look at what a path says and follow no symbolic links.

/// `path` joined to `folder` and brought to its full, normal form: "." and ".." resolved, and an absolute
/// `path` in place of the folder.
std::filesystem::path ResolveAgainst(const std::filesystem::path& folder, const std::filesystem::path& path);
/// Whether a resolved path lies below `folder`, segment by segment: neither the folder itself nor a sibling
/// whose name merely begins like it does.
bool LiesInside(const std::filesystem::path& folder, const std::filesystem::path& resolved);
/// The resolved path if it lies inside `folder`, else none.
std::optional<std::filesystem::path> ResolveInsideFolder(const std::filesystem::path& folder,
                                                         const std::filesystem::path& path);

}  // namespace game
