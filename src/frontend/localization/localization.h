#pragma once

#include <string>
#include <string_view>

#include "frontend/localization/csv_loader.h"
#include "frontend/localization/language.h"

namespace game {

/// The texts of the interface in the six languages, from the rows in content's ".text" files.
class LocalizationSystem {
 public:
  /// The text in the current language; empty when the table has no such key. Good for the whole run.
  static const std::string& GetLocalizedValue(std::string_view key);
  /// Each table is read on its first use. A number that is no language gives the English one.
  static const LanguageTable& Table(Language language);

  /// The language of look-ups. Labels that are already shown do not notice a change.
  static Language LanguageDefault();
  static void SetLanguageDefault(Language language);
  /// Takes the language from the preferences.
  static void SetCurrentLanguage();

  /// The language for a locale such as "pt_BR"; English for those the game does not speak.
  static Language ForLocale(std::string_view locale);
};

/// The text for `text` as a key, or `text` itself when the table has none.
std::string Translated(std::string_view text);

/// A key that stands for its text in the current language. In content it is written as the key.
struct LocalizedString {
  LocalizedString() = default;
  LocalizedString(std::string key) : key(std::move(key)) {}
  LocalizedString(const char* key) : key(key) {}

  const std::string& value() const { return LocalizationSystem::GetLocalizedValue(key); }

  std::string key;
};

}  // namespace game
