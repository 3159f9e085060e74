/*
 * Keeps the list of registered maps and finds them by their identity string, comparing one after
 * another in order of registration.
 */
#include "world/maps/map.h"

#include "engine/base/guid.h"
#include "engine/reflect/describe.h"
#include "engine/render/sprite.h"

namespace game {

ASSET(Map) { type.Authored(FIELDS(UniqueIdentity, Description, Thumbnail, Preview, Prefab)); }

void Map::RegenerateIdentity() { UniqueIdentity = Guid::New().ToString(); }

void MapRegistry::Register(const Asset<Map>& map) {
  // Checked before the push, so a refused map leaves the list unchanged; `map` itself must not be
  // null.
  if (HasMap(map->UniqueIdentity))
    throw std::runtime_error("There was already a map with this identity registered");
  Service<MapRegistry>().maps.push_back(map);
  LogInfo("Registered map \"{}\" with ID {}", map->name, map->UniqueIdentity);
}

Asset<Map> MapRegistry::GetMap(std::string_view identity) {
  for (const Asset<Map>& map : GetAllMaps()) {
    if (map->UniqueIdentity == identity) return map;
  }
  return nullptr;
}

bool MapRegistry::TryGetMap(std::string_view identity, Asset<Map>& map) {
  // A failed lookup overwrites the caller's `map` with null.
  map = GetMap(identity);
  return static_cast<bool>(map);
}

}  // namespace game
