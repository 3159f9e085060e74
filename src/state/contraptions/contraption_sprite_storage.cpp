/*
 * Caches thumbnail sprites by the path of their picture, in one map that all the functions share.
 * GetFor fills an entry through LoadThumbnail on the first request, and Forget or Clear makes the
 * next request read the file again.
 */
#include "state/contraptions/contraption_sprite_storage.h"

#include <map>

#include "engine/render/sprite.h"
#include "state/contraptions/contraption_serialiser.h"

namespace game::ContraptionSpriteStorage {
namespace {

struct Storage {
  std::map<std::filesystem::path, Asset<Sprite>> sprites;
};

auto& Sprites() { return Service<Storage>().sprites; }

}  // namespace

Asset<Sprite> GetFor(const ContraptionMetaData& metadata) {
  // The empty entry goes in before the loading. If making the sprite throws, the empty one stays
  // and is returned without a new attempt until it is replaced or forgotten, and HasFor answers
  // true for it.
  const auto [entry, isNew] = Sprites().try_emplace(metadata.PathToThumbnail);
  try {
    if (isNew) entry->second = MakeAsset<Sprite>(ContraptionSerialiser::LoadThumbnail(metadata), Vec2());
  } catch (const std::exception& error) {
    LogWarning("Error while creating sprite thumbnail for {}\n{}", metadata.DisplayName, error.what());
  }
  return entry->second;
}

void SetFor(const ContraptionMetaData& metadata, Asset<Sprite> sprite) {
  Sprites()[metadata.PathToThumbnail] = std::move(sprite);
}

bool HasFor(const ContraptionMetaData& metadata) { return Sprites().contains(metadata.PathToThumbnail); }
void Forget(const std::filesystem::path& thumbnail) { Sprites().erase(thumbnail); }
void Clear() { Sprites().clear(); }

}  // namespace game::ContraptionSpriteStorage
