#include "world/environment/environment_settings_controller.h"

#include "engine/reflect/describe.h"

namespace game {

COMPONENT(EnvironmentSettingsController) {}

}  // namespace game
