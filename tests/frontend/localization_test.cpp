#include "frontend/localization/localization.h"

#include "engine/render/text/font.h"
#include "engine/render/text/utf8.h"
#include "frontend/settings/preferences.h"
#include "support/engine_test.h"

namespace game {
namespace {

using LocalizationTest = EngineTest;

TEST(CsvLoader, ReadsQuotedCellsByColumn) {
  const CsvLoader csv(
      "\"key\",\"en\",\"ru (Russian)\",\"pt\"\r\n"
      "\"short\",\"one, two\", \"раз\"\r\n"
      "\"quote\",\"say \"\"hi\"\"\",b,c\r\n"
      "\"quote\",\"again\",,\r\n");
  EXPECT_EQ(csv.GetDictionaryValues("en"), (LanguageTable{{"short", "one, two"}, {"quote", "say \"\"hi"}}));
  EXPECT_EQ(csv.GetDictionaryValues("ru"), (LanguageTable{{"short", "раз"}, {"quote", "b"}}));
  EXPECT_EQ(csv.GetDictionaryValues("pt"), (LanguageTable{{"quote", "c"}}));
  EXPECT_EQ(csv.GetDictionaryValues("cns"), (LanguageTable{{"short", "short"}, {"quote", "quote"}}));
}

TEST_F(LocalizationTest, LooksKeysUpInTheCurrentLanguage) {
  const LocalizedString crate = "Crate";
  UserPreferenceManager::Current().Language = Language::Russian;
  LocalizationSystem::SetCurrentLanguage();
  EXPECT_EQ(crate.value(), "Ящик");
  EXPECT_EQ(LocalizedString("no such key").value(), "");

  UserPreferenceManager::Current().Language = static_cast<Language>(-9);
  LocalizationSystem::SetCurrentLanguage();
  EXPECT_EQ(crate.value(), "Crate");
}

TEST_F(LocalizationTest, TheFontsHaveEveryCharacterOfEveryLanguage) {
  for (int language = 0; language < kLanguageCount; ++language) {
    for (const auto& [key, text] : LocalizationSystem::Table(static_cast<Language>(language))) {
      for (char32_t code : utf8::Decode(text)) {
        if (code >= ' ' && font::FindGlyph(code, FontWeight::Regular, false).missing) {
          ADD_FAILURE() << "No glyph for " << utf8::Encode({&code, 1}) << " in " << key;
        }
      }
    }
  }
}

}  // namespace
}  // namespace game
