/*
 * Follows the player's preferences between memory, config.json in the data folder, the older
 * key-value store and access to a field by its name. Most tests first put a file or stored values
 * in place and only then call Current() or Save(), since the first use reads them in. A value
 * prepared after that point would not be seen.
 */
#include <gmock/gmock.h>

#include "engine/platform/files.h"
#include "engine/platform/store.h"
#include "frontend/settings/preference_extensions.h"
#include "frontend/settings/user_preference_loader.h"
#include "support/engine_test.h"

namespace game {
namespace {

using testing::HasSubstr;
using testing::StartsWith;

class PreferencesTest : public EngineTest {
 protected:
  std::filesystem::path File() const { return DataFolder() / "config.json"; }
};

TEST_F(PreferencesTest, AFirstRunIsSavedWhenItsSceneEnds) {
  CreateObject("Loader")->AddComponent<UserPreferenceLoader>();
  EXPECT_EQ(UserPreferenceManager::Current(),
            (Preferences{.CollisionQuality = CollisionQuality::Discrete, .TracerBullets = false}));
  // Changed in memory alone. No line here calls Save(), so the text read below exists because the
  // scene ended with the loader in it.
  UserPreferenceManager::Current().FragilityMultiplier = 0.05f;
  Quit();

  const std::string text = ReadFile(File());
  EXPECT_THAT(text, StartsWith("{\n  \"CollisionQuality\": 0,\n  \"StopAnimationOnDamage\": false,\n"));
  // A float is written in its shortest form: 0.05f widened to double would print as
  // 0.05000000074505806. An unset resolution becomes null.
  for (const char* member :
       {"\"ShakeIntensity\": 1.0,", "\"FragilityMultiplier\": 0.05,", "\"PhysicsIterations\": 16,",
        "\"Resolution\": null,", "\"ToyboxSizeOffset\": 806.6,"}) {
    EXPECT_THAT(text, HasSubstr(member));
  }
  // Counts the members of the saved record, so adding or removing a preference changes this
  // number.
  EXPECT_EQ(Json::parse(text).size(), 52u);
}

TEST_F(PreferencesTest, SavingBeforeAnyReadKeepsWhatTheFileHolds) {
  // Reading ignores the case of a name, takes an enum as text or number, and passes over unknown
  // members, even nested ones.
  WriteFile(File(), R"({"mastervolume": 7, "Language": 9, "BloomMode": "Fast", "Unknown": [[[{}]]],
                        "Resolution": {"x": 800, "y": 600, "magnitude": 1000.0}})");
  // Were the defaults written without reading first, the file's values would be lost here.
  UserPreferenceManager::Save();
  EXPECT_EQ(UserPreferenceManager::Current(), (Preferences{.BloomMode = BloomMode::Fast,
                                                           .MasterVolume = 7,
                                                           .Language = static_cast<Language>(9),
                                                           .Resolution = ScreenSize{800, 600}}));
  const Json saved = Json::parse(ReadFile(File()));
  EXPECT_EQ(saved["MasterVolume"], 7.0);
  EXPECT_EQ(saved["Language"], 9);
  EXPECT_EQ(saved["Resolution"], (Json{{"x", 800}, {"y", 600}}));
  EXPECT_FALSE(saved.contains("Unknown"));
}

class BadPreferencesTest : public PreferencesTest, public testing::WithParamInterface<int> {};

TEST_P(BadPreferencesTest, AreLoggedAndGiveWayToTheLegacyValues) {
  // Empty, not an object, cut off inside a name, wrong type, and nested 100,000 deep. In the third
  // and fourth, Decals is readable before the fault, yet must not survive it.
  const std::string files[] = {
      "", "[1]", R"({"Decals": false, "Sfx)", R"({"Decals": false, "SfxVolume": "loud"})",
      R"({"Decals": )" + std::string(100'000, '[') + std::string(100'000, ']') + R"(, "Blood": true})"};
  WriteFile(File(), files[GetParam()]);
  // The error is logged while the preferences load, so this listener calls Current() from inside
  // that load, which must neither recurse without end nor hang.
  const LogListener reader([](LogLevel, std::string_view) { UserPreferenceManager::Current(); });
  EXPECT_EQ(UserPreferenceManager::Current(), UserPreferenceManager::LoadFromLegacyStorage());
  ExpectLoggedError("Failed to load preferences file: ");
}
// The end is exclusive: 0 to 4, one index for each entry of files.
INSTANTIATE_TEST_SUITE_P(Files, BadPreferencesTest, testing::Range(0, 5));

TEST_F(PreferencesTest, ImportsTheLegacyStore) {
  store::SetFloat("physicsIterations", 16.5f);
  store::SetString("aa", "4x");
  store::SetString("decals", "On");
  store::SetString("collision", "continuous");
  store::SetString("resolution", "1920x1080");
  EXPECT_EQ(UserPreferenceManager::Current(), (Preferences{.CollisionQuality = CollisionQuality::Continuous,
                                                           .PhysicsIterations = 16,
                                                           .TracerBullets = false,
                                                           .Decals = false,
                                                           .SMAA = true,
                                                           .Resolution = ScreenSize{1920, 1080}}));
  // Asks the store directly, because Current() has already loaded its record.
  store::SetString("resolution", "1920x");
  EXPECT_FALSE(UserPreferenceManager::LoadFromLegacyStorage().Resolution);
}

TEST_F(PreferencesTest, AFailedSaveIsLogged) {
  // Loaded beforehand, as a first Save() would read the file and meet the directory made below.
  UserPreferenceManager::Load();
  std::filesystem::create_directories(File() / "in the way");
  UserPreferenceManager::Save();
  ExpectLoggedError("Failed to save preferences file: ");
}

TEST_F(PreferencesTest, AccessByNameChecksNameAndType) {
  using namespace PreferenceExtensions;
  Preferences record;
  SetByName(record, "ShakeIntensity", 0.5f);
  SetByName(record, "Language", Box(Language::Russian));
  // The literal 2 is an int and is not converted to float.
  EXPECT_THAT(
      [&] { SetByName(record, "ShakeIntensity", 2); },
      testing::ThrowsMessage<std::invalid_argument>(HasSubstr("type mismatch. Got int32, expected float")));
  EXPECT_THROW(GetByName(record, "Nothing"), std::invalid_argument);
  EXPECT_EQ(*Unbox<float>(GetByName(record, "ShakeIntensity")), 0.5f);
  EXPECT_EQ(GetByName<Language>(record, "Language"), Language::Russian);
}

}  // namespace
}  // namespace game
