/*
 * Makes the translated descriptions and tooltips of items and categories, and tells their owners
 * when to make them again.
 */
#include "interaction/catalog/catalog_text.h"

#include "engine/reflect/type.h"
#include "frontend/localization/localization.h"
#include "frontend/settings/preferences.h"

namespace game {

std::string DescriptionOf(const std::string& name, const std::string& ownDescription) {
  // Descriptions are looked up by the name plus a suffix: "Brick" is found under "Brick desc".
  const std::string& translated = LocalizationSystem::GetLocalizedValue(name + " desc");
  return translated.empty() ? ownDescription : translated;
}

std::string TooltipOf(const std::string& name, const std::string& ownDescription) {
  return fmt::format("<b>{}</b>\n{}", Translated(name), DescriptionOf(name, ownDescription));
}

void OnLanguageChanged(Ref<Entity> owner, std::function<void()> relabel) {
  UserPreferenceManager::OnSettingsChangedEvent().Add(owner, [relabel](const Member& field) {
    // The event fires for other settings too, and those need no new labels.
    if (field.name != "Language") return;
    // This listener may come before the one that switches the table.
    LocalizationSystem::SetCurrentLanguage();
    relabel();
  });
}

}  // namespace game
