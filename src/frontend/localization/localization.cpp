/*
 * Looks up texts by key in the current language and maps preferences and system locales to a
 * language. Each language's table is read from the CSV when first asked for and then kept in a
 * shared service, so changing the language merely changes which table is used. The current
 * language follows the preference when SetCurrentLanguage is called, not by itself.
 */
#include "frontend/localization/localization.h"

#include <array>
#include <nlohmann/json.hpp>

#include "engine/platform/log.h"
#include "engine/reflect/describe.h"
#include "frontend/settings/preferences.h"

namespace game {
namespace {

// In the order of Language, whose value is the index here. Each is searched for as a part of a
// column heading.
constexpr std::array<std::string_view, kLanguageCount> kColumnIds{"en", "cns", "cnt", "ru", "sp", "pt"};

struct Tables {
  Language current = Language::English;
  std::array<std::optional<LanguageTable>, kLanguageCount> byLanguage;
};

bool ReadKey(const Json& json, LocalizedString& text) {
  // Lets a bare JSON string stand for the key; for any other value the text stays as it is and the
  // result is false.
  if (json.is_string()) text.key = json.get<std::string>();
  return json.is_string();
}

}  // namespace

ENUM(Language, English, ChineseSimplified, ChineseTraditional, Russian, Spanish, Portuguese);

STRUCT(LocalizedString) {
  type.Saved(FIELDS(key));
  type.ReadsWith<ReadKey>();
}

const std::string& LocalizationSystem::GetLocalizedValue(std::string_view key) {
  // Static because a reference is returned, which has to outlive the call.
  static const std::string kNone;
  const LanguageTable& table = Table(LanguageDefault());
  const auto found = table.find(key);
  return found == table.end() ? kNone : found->second;
}

std::string Translated(std::string_view text) {
  const std::string& translation = LocalizationSystem::GetLocalizedValue(text);
  // A key with an empty cell is treated like a missing one: the caller gets its own text back.
  return translation.empty() ? std::string(text) : translation;
}

const LanguageTable& LocalizationSystem::Table(Language language) {
  // A stored number outside the enumeration, negative ones included, falls back to index 0,
  // English.
  const size_t index = static_cast<size_t>(language) < kColumnIds.size() ? static_cast<size_t>(language) : 0;
  auto& table = Service<Tables>().byLanguage[index];
  if (!table) table = CsvLoader::LoadCsv().GetDictionaryValues(kColumnIds[index]);
  return *table;
}

Language LocalizationSystem::LanguageDefault() { return Service<Tables>().current; }

void LocalizationSystem::SetLanguageDefault(Language language) { Service<Tables>().current = language; }

void LocalizationSystem::SetCurrentLanguage() {
  const Language language = UserPreferenceManager::Current().Language;
  LogInfo("Current language {}", EnumName(language));
  SetLanguageDefault(language);
}

Language LocalizationSystem::ForLocale(std::string_view locale) {
  // The language part is enough here: "es_MX" gives "es", and a locale without an underscore is
  // taken whole.
  const std::string_view code = locale.substr(0, locale.find('_'));
  if (code == "pt") return Language::Portuguese;
  if (code == "ru") return Language::Russian;
  if (code == "es") return Language::Spanish;
  // For Chinese the region decides the script, so the full locale is compared; "zh" alone ends in
  // English.
  if (locale == "zh_CN" || locale == "zh_SG") return Language::ChineseSimplified;
  if (locale == "zh_TW" || locale == "zh_HK" || locale == "zh_MO") return Language::ChineseTraditional;
  return Language::English;
}

}  // namespace game
