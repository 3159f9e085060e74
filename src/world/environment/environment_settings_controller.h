#pragma once

#include "core/prelude.h"

namespace game {

/// The panel in which the player changes the map's gravity, weather and lights.
class EnvironmentSettingsController : public Component {
 public:
  static inline Ref<EnvironmentSettingsController> Main;
};

}  // namespace game
