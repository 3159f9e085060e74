/*
 * Loads the preferences when the component is created and saves them when it is destroyed.
 */
#include "frontend/settings/user_preference_loader.h"

#include "engine/reflect/describe.h"
#include "frontend/settings/preferences.h"

namespace game {

COMPONENT(UserPreferenceLoader) {}

void UserPreferenceLoader::OnCreate() { UserPreferenceManager::Load(); }

void UserPreferenceLoader::OnDestroy() { UserPreferenceManager::Save(); }

}  // namespace game
