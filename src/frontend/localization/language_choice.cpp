/*
 * Chooses the language at the start and brings labels up to date when it changes. There are two
 * separate paths: a changed setting reaches LocalizationSceneManager and SelectedLanguageText
 * through the settings event, while LocalizedSettings answers its own ChangeLanguage event. The
 * current scene manager and that event live in one shared service.
 */
#include "frontend/localization/language_choice.h"

#include "engine/platform/host.h"
#include "engine/platform/store.h"
#include "engine/reflect/describe.h"
#include "engine/render/sprite.h"
#include "engine/ui/image.h"
#include "frontend/localization/localized_labels.h"
#include "frontend/settings/preferences.h"

namespace game {
namespace {

constexpr std::string_view kLanguageField = "Language";
constexpr std::string_view kLanguageSaveKey = "LanguageSave";

struct LanguageListeners {
  Ref<LocalizationSceneManager> sceneManager;
  Event<Language> changeLanguage;
};

/// Hidden pages too, or they would keep the old language.
void RefreshLabels() {
  for (const auto label : FindComponents<TextMeshLocalizedUI>(Search::IncludeInactive)) label->SetText();
}

}  // namespace

COMPONENT(InitLanguage) {}

void InitLanguage::OnFirstFrame() {
  Preferences& preferences = UserPreferenceManager::Current();
  // The system's locale is consulted at each start until PlayerLanguage is set.
  if (!preferences.PlayerLanguage) preferences.Language = LocalizationSystem::ForLocale(host::Locale());
  // Has to follow the choice above, because it copies the preference into the localization system.
  LocalizationSystem::SetCurrentLanguage();
}

COMPONENT(LocalizationSceneManager) {}

Ref<LocalizationSceneManager> LocalizationSceneManager::Current() {
  return Service<LanguageListeners>().sceneManager;
}

// The manager created last replaces the one before.
void LocalizationSceneManager::OnCreate() { Service<LanguageListeners>().sceneManager = this; }

void LocalizationSceneManager::OnFirstFrame() {
  UserPreferenceManager::OnSettingsChangedEvent().Add(this, &LocalizationSceneManager::OnSettingChanged);
  RefreshLabels();
}

void LocalizationSceneManager::OnSettingChanged(const Member& field) {
  if (field.name != kLanguageField) return;
  // From now on InitLanguage leaves the stored language alone.
  UserPreferenceManager::Current().PlayerLanguage = true;
  RefreshLabels();
}

COMPONENT(SelectedLanguageText) { type.Authored(FIELDS(Flag)); }

void SelectedLanguageText::OnFirstFrame() {
  UserPreferenceManager::OnSettingsChangedEvent().Add(this, [this](const Member& field) {
    if (field.name == kLanguageField) Show();
  });
}

void SelectedLanguageText::Show() {
  // The file may hold a number that is no language. The texts are English then.
  const Language stored = UserPreferenceManager::Current().Language;
  // As unsigned, a negative number becomes huge, so one comparison rejects both -1 and 6.
  const bool isKnown = static_cast<unsigned>(stored) < unsigned{kLanguageCount};
  // The enumerator's name serves as sprite name and as label key: Russian loads the sprite
  // "Russian" and looks up the text "Russian". Renaming an enumerator means renaming both.
  const std::string name = EnumName(isKnown ? stored : Language::English);
  Flag->sprite = Load<Sprite>(name);
  const auto label = object->GetComponent<TextMeshLocalizedUI>();
  label->LocalizedString = name;
  label->SetText();
}

COMPONENT(LocalizedSettings) {}

Event<Language>& LocalizedSettings::ChangeLanguage() { return Service<LanguageListeners>().changeLanguage; }

void LocalizedSettings::OnCreate() {
  // Collected once, so labels created later are not refreshed by this component.
  simpleLabels = FindComponents<TextLocalizedUI>(Search::IncludeInactive);
  richLabels = FindComponents<TextMeshLocalizedUI>(Search::IncludeInactive);
  ChangeLanguage().Add(this, &LocalizedSettings::OnLanguageChanged);
}

void LocalizedSettings::OnLanguageChanged(Language language) {
  store::SetInt(kLanguageSaveKey, static_cast<int>(language));
  LocalizationSystem::SetCurrentLanguage();
  for (const auto label : simpleLabels) {
    // A label may have been destroyed since it was collected. Running its first-frame step again
    // makes it fetch its text anew.
    if (label) label->OnFirstFrame();
  }
  for (const auto label : richLabels) {
    if (label) label->OnFirstFrame();
  }
}

}  // namespace game
