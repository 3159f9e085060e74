#pragma once

#include <filesystem>

#include "core/prelude.h"
#include "engine/render/sprite.h"

namespace game::Utils {

/// From a PNG or JPEG file. One that cannot be read is logged and gives none; one that is no picture throws.
Asset<Texture> LoadTexture(const std::filesystem::path& path, FilterMode filter = FilterMode::Point);
/// The same, as a sprite around its centre.
Asset<Sprite> LoadSprite(const std::filesystem::path& path, FilterMode filter = FilterMode::Point,
                         float pixelsPerUnit = Sprite::kDefaultPixelsPerUnit);

/// Throws, with a message for the player, unless it is a ".jpg" or ".png" file of at most 1 MB.
void AssertValidThumbnail(const std::filesystem::path& path);

}  // namespace game::Utils
