/*
 * Swaps red for orange while goreless mode is on, reading the preference at each call.
 */
#include "frontend/settings/goreless.h"

#include "core/utils/colours.h"
#include "frontend/settings/preferences.h"

namespace game {

Color Censored(Color colour) {
  return UserPreferenceManager::Current().GorelessMode ? Utils::ChangeRedToOrange(colour) : colour;
}

}  // namespace game
