#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "core/prelude.h"

namespace engine {
class Sprite;
}

namespace game {

/// A place to play in. The menus call it a chamber.
class Map : public Resource {
 public:
  /// A GUID in its text form.
  std::string UniqueIdentity;
  std::string Description;
  Asset<Sprite> Thumbnail;
  Asset<Sprite> Preview;
  Asset<engine::Prefab> Prefab;
  /// For a map made at run time: fills the given parent, in place of `Prefab`.
  std::function<void(Ref<GameObject>)> InstantiateOverride;

  void RegenerateIdentity();
};

/// The maps that the menu offers, in the order of their registration.
class MapRegistry {
 public:
  /// Throws if its identity is taken.
  static void Register(const Asset<Map>& map);
  static void Clear() { Service<MapRegistry>().maps.clear(); }

  /// None for an unknown identity.
  static Asset<Map> GetMap(std::string_view identity);
  static bool HasMap(std::string_view identity) { return static_cast<bool>(GetMap(identity)); }
  static bool TryGetMap(std::string_view identity, Asset<Map>& map);
  static const std::vector<Asset<Map>>& GetAllMaps() { return Service<MapRegistry>().maps; }

 private:
  std::vector<Asset<Map>> maps;
};

}  // namespace game
