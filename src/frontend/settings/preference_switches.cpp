/*
 * Sets an object's active state or sprite colour from one preference, at creation or on the first
 * frame.
 */
#include "frontend/settings/preference_switches.h"

#include "engine/reflect/describe.h"
#include "engine/render/sprite_renderer.h"
#include "frontend/settings/preferences.h"

namespace game {

COMPONENT(ActivateIfFancyEffects) { type.Saved(FIELDS(Chance)); }

void ActivateIfFancyEffects::OnCreate() {
  // The strict comparison keeps a Chance of 0 from ever passing.
  object->SetActive(Chance > Random::Value() && UserPreferenceManager::Current().FancyEffects);
}

COMPONENT(ActivateIfTutorial) {}

void ActivateIfTutorial::OnCreate() {
  // Reads the flag and clears it in one step, so a second such object already finds it false.
  object->SetActive(std::exchange(UserPreferenceManager::Current().ShowTutorial, false));
}

COMPONENT(PanelsBehaviour) {}

void PanelsBehaviour::Refresh() {
  object->GetComponent<SpriteRenderer>()->color =
      UserPreferenceManager::Current().SimplifiedBackground ? Color{0, 0, 0, 0} : colors::kWhite;
}

}  // namespace game
