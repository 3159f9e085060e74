#pragma once

#include <filesystem>
#include <string_view>

#include "bake/sprite/image.h"

namespace bake {

/// The sprites of a folder or file, labelled and enlarged `zoom` times (less, if they are large).
/// They may draw with the ramps and sprites of the folder `base`.
Image DrawContactSheet(const std::filesystem::path& subject, const std::filesystem::path& base, int zoom);

/// The sprite `name` of a folder or file alone, enlarged `zoom` times pixel by pixel on a clear ground:
/// a picture for outside the game, such as its icon. Throws if there is no such sprite.
Image DrawSprite(const std::filesystem::path& subject, const std::filesystem::path& base,
                 std::string_view name, int zoom);

}  // namespace bake
