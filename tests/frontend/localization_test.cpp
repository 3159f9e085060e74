/*
 * Checks the translations from the CSV table to the labels on the screen. The loader turns each
 * language's column into a table, the localization system chooses a table from the preferences or
 * the system's locale, and labels look up their keys in it. A changed preference reaches the
 * labels through the settings event, not by the assignment itself.
 */
#include "frontend/localization/localization.h"

#include "engine/platform/host.h"
#include "engine/render/sprite.h"
#include "engine/render/text/font.h"
#include "engine/render/text/utf8.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "frontend/localization/language_choice.h"
#include "frontend/localization/localized_labels.h"
#include "frontend/settings/preference_extensions.h"
#include "support/engine_test.h"

namespace game {
namespace {

class LocalizationTest : public EngineTest {
 protected:
  template <class Label>
  static Ref<Label> AddLabel(const char* key) {
    const auto object = CreateObject("Label");
    // The label writes into a Text on the same object, so that component is added first. The key
    // is set before a frame runs.
    object->AddComponent<Text>();
    const auto label = object->AddComponent<Label>();
    label->LocalizedString = key;
    return label;
  }
  static std::string Shown(Ref<Component> label) { return label->object->GetComponent<Text>()->GetText(); }
};

TEST(CsvLoader, ReadsQuotedCellsByColumn) {
  const CsvLoader csv(
      "\"key\",\"en\",\"ru (Russian)\",\"pt\"\r\n"
      "\"short\",\"one, two\", \"раз\"\r\n"
      "\"quote\",\"say \"\"hi\"\"\",b,c\r\n"
      "\"quote\",\"again\",,\r\n");
  // Doubled quotes inside a cell stay doubled, and those at its end are trimmed. When a key comes
  // twice the first row wins, so the later text for quote is ignored.
  EXPECT_EQ(csv.GetDictionaryValues("en"), (LanguageTable{{"short", "one, two"}, {"quote", "say \"\"hi"}}));
  // The short code finds the header that begins with it, and the space before a quoted cell does
  // no harm.
  EXPECT_EQ(csv.GetDictionaryValues("ru"), (LanguageTable{{"short", "раз"}, {"quote", "b"}}));
  // The first row has no cell for this column, so its key is left out instead of getting an empty
  // text.
  EXPECT_EQ(csv.GetDictionaryValues("pt"), (LanguageTable{{"quote", "c"}}));
  // A language without a column gives each key as its own text.
  EXPECT_EQ(csv.GetDictionaryValues("cns"), (LanguageTable{{"short", "short"}, {"quote", "quote"}}));
}

TEST_F(LocalizationTest, LooksKeysUpInTheCurrentLanguage) {
  const LocalizedString crate = "Crate";
  UserPreferenceManager::Current().Language = Language::Russian;
  LocalizationSystem::SetCurrentLanguage();
  EXPECT_EQ(crate.value(), "Ящик");
  // An unknown key gives an empty string, not the key.
  EXPECT_EQ(LocalizedString("no such key").value(), "");

  // A number outside the known languages falls back to English.
  UserPreferenceManager::Current().Language = static_cast<Language>(-9);
  LocalizationSystem::SetCurrentLanguage();
  EXPECT_EQ(crate.value(), "Crate");
}

TEST_F(LocalizationTest, FollowsTheSystemUntilThePlayerChooses) {
  const auto startIn = [&](const char* locale) {
    host::Overridden().locale = locale;
    CreateObject("Start")->AddComponent<InitLanguage>();
    Frames();
    return LocalizationSystem::LanguageDefault();
  };
  // The bare language code is not enough for Chinese; with the region TW it gives Traditional.
  EXPECT_EQ(startIn("zh"), Language::English);
  EXPECT_EQ(startIn("zh_TW"), Language::ChineseTraditional);
  EXPECT_EQ(startIn("pt_BR"), Language::Portuguese);
  // From here on the choice counts as the player's own, so a Russian system no longer changes it.
  UserPreferenceManager::Current().PlayerLanguage = true;
  EXPECT_EQ(startIn("ru_RU"), Language::Portuguese);
}

TEST_F(LocalizationTest, AChoiceRefreshesEveryLabelAndTheFlag) {
  CreateObject("Manager")->AddComponent<LocalizationSceneManager>();
  const auto hidden = AddLabel<TextMeshLocalizedUI>("Crate");
  const auto name = AddLabel<TextMeshLocalizedUI>("");
  // Switched off while the next component is added, so that its Flag is set before it comes to
  // life.
  name->object->SetActive(false);
  const auto flag = CreateObject("Flag")->AddComponent<Image>();
  name->object->AddComponent<SelectedLanguageText>()->Flag = flag;
  name->object->SetActive(true);
  Frames();
  // Switched off to show that a refresh also reaches labels that are not active.
  hidden->object->SetActive(false);

  Preferences& preferences = UserPreferenceManager::Current();
  preferences.Language = Language::Russian;
  LocalizationSystem::SetCurrentLanguage();
  // An event for another preference must neither refresh the labels nor mark the language as the
  // player's choice.
  UserPreferenceManager::OnSettingsChangedEvent()(PreferenceExtensions::GetField("Decals"));
  EXPECT_EQ(Shown(hidden), "Crate");
  EXPECT_FALSE(preferences.PlayerLanguage);

  UserPreferenceManager::OnSettingsChangedEvent()(PreferenceExtensions::GetField("Language"));
  EXPECT_EQ(Shown(hidden), "Ящик");
  EXPECT_EQ(Shown(name), "Русский");
  EXPECT_EQ(flag->sprite->name, "Russian");
  EXPECT_TRUE(preferences.PlayerLanguage);

  // Language 9 has no flag of its own, so the English one is shown.
  preferences.Language = Language{9};
  UserPreferenceManager::OnSettingsChangedEvent()(PreferenceExtensions::GetField("Language"));
  EXPECT_EQ(flag->sprite->name, "English");
}

TEST_F(LocalizationTest, SimpleLabelsCanShoutAndReportAMissingKey) {
  LocalizationSystem::SetLanguageDefault(Language::Russian);
  const auto loud = AddLabel<TextLocalizedUI>("Crate");
  loud->useUpper = true;
  AddLabel<TextLocalizedUI>("no such key");
  Frames();
  EXPECT_EQ(Shown(loud), "ЯЩИК");
  ExpectLoggedError("with text: <color=green>no such key</color>");
}

TEST_F(LocalizationTest, TheFontsHaveEveryCharacterOfEveryLanguage) {
  for (int language = 0; language < kLanguageCount; ++language) {
    for (const auto& [key, text] : LocalizationSystem::Table(static_cast<Language>(language))) {
      for (char32_t code : utf8::Decode(text)) {
        // Control characters such as line breaks have no glyph and are passed over.
        if (code >= ' ' && font::FindGlyph(code, FontWeight::Regular, false).missing) {
          ADD_FAILURE() << "No glyph for " << utf8::Encode({&code, 1}) << " in " << key;
        }
      }
    }
  }
}

}  // namespace
}  // namespace game
