#pragma once

#include <filesystem>

#include "bake/sprite/image.h"

namespace bake {

/// The sprites of a folder or file, labelled and enlarged `zoom` times (less, if they are large).
/// They may draw with the ramps and sprites of the folder `base`.
Image DrawContactSheet(const std::filesystem::path& subject, const std::filesystem::path& base, int zoom);

}  // namespace bake
