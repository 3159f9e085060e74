#pragma once

#include "world/maps/map.h"

namespace game {

/// Holds the content of the current map as its children.
class MapLoaderBehaviour : public Component {
 public:
  /// The map that the player has chosen; none at first. It outlasts scenes.
  static Asset<Map>& CurrentMap() { return Service<Choice>().map; }

  void OnCreate() override { Load(); }

  /// Replaces the content with a fresh copy.
  void Load();
  void InstantiateMap(const Map& map);

 private:
  struct Choice {
    Asset<Map> map;
  };
};

}  // namespace game
