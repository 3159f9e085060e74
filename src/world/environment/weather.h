#pragma once

#include "world/maps/map_config.h"

namespace game {

/// Whether the current map's rain is switched on, on a map that has rain at all.
inline bool IsRaining() {
  const Ref<MapConfig> map = MapConfig::Instance;
  return map && map->Settings.Rain && map->RainPrefab;
}

}  // namespace game
