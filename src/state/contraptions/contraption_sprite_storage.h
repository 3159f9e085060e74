#pragma once

#include "state/contraptions/contraption.h"

namespace engine {
class Sprite;
}

/// The thumbnails of saved contraptions, each read once.
namespace game::ContraptionSpriteStorage {

Asset<Sprite> GetFor(const ContraptionMetaData& metadata);
void SetFor(const ContraptionMetaData& metadata, Asset<Sprite> sprite);
bool HasFor(const ContraptionMetaData& metadata);
/// For a picture that has been replaced.
void Forget(const std::filesystem::path& thumbnail);
void Clear();

}  // namespace game::ContraptionSpriteStorage
