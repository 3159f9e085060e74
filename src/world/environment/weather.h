#pragma once

#include "world/maps/map_config.h"

namespace game {

/// Whether the current map's rain is switched on.
inline bool IsRaining() {
  const Ref<MapConfig> map = MapConfig::Instance;
  return map && map->Settings.Rain;
}

}  // namespace game
