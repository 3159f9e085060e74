#include <gmock/gmock.h>

#include <map>
#include <random>
#include <thread>

#include "engine/base/service.h"
#include "engine/platform/files.h"
#include "engine/platform/store.h"
#include "frontend/settings/preferences.h"
#include "frontend/stats/local_stats.h"
#include "interaction/context_menu/save_dialog.h"
#include "mods/built_mods.h"
#include "mods/mod_assembly.h"
#include "mods/mod_loader.h"
#include "playtest/playtest.h"
#include "state/contraptions/contraption_save_point.h"
#include "state/contraptions/contraption_serialiser.h"
#include "world/secrets/item_persistence.h"

namespace game {
namespace {

namespace fs = std::filesystem;
using namespace engine;
using testing::HasSubstr;
using Stats = NonSteamStatManager;

using Files = std::map<fs::path, std::string>;

/// Everything under the folder, by relative path, leaving out the logs, which every start adds to.
Files Contents(const fs::path& folder) {
  Files files;
  for (const auto& entry : fs::recursive_directory_iterator(folder)) {
    const fs::path path = fs::relative(entry.path(), folder);
    if (entry.is_regular_file() && *path.begin() != "Logs") files[path] = ReadFile(entry.path());
  }
  return files;
}

/// The game on a data folder of its own, started in the sandbox.
struct Game : playtest::Playtest {
  explicit Game(const fs::path& folder)
      : Playtest({.start = playtest::Start::Sandbox, .dataFolder = folder, .content = {"test-data"}}) {}
};

/// Saves the object as the contraption "Cart", replacing any other of that name without asking.
void SaveCart(Game& game, std::string_view item) {
  const Ref<GameObject> object = game.SpawnItem(item, {2, 0.6f});
  game.Frames(2);
  OpenSaveDialog({object}, object->Position());
  game.Frames(2);
  ContraptionSavePoint& savePoint = *ContraptionSavePoint::Main;
  savePoint.NameToSave = "Cart";
  savePoint.DoSave();
  game.Frames(2);
}

/// The installed mod "Hello" once the game has loaded its library; null if it has not within a while.
std::shared_ptr<ModMetaData> LoadedHello(Game& game) {
  const auto hello = [] {
    for (const auto& mod : ModLoader::LoadedMods())
      if (mod->Name == "Hello" && ModLoader::GetModAssembly(mod)) return mod;
    return std::shared_ptr<ModMetaData>();
  };
  // The library is read on a thread of its own, in real time.
  game.RunUntil([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return hello() != nullptr;
  });
  return hello();
}

/// A data folder as a player has it after a few sessions: a setting, a stored value and the bindings, a
/// statistic, an unlocked item and a saved contraption; and, when asked for, a mod from the workshop that
/// the player switched off and on again.
class PlayerFilesTest : public testing::Test {
 protected:
  explicit PlayerFilesTest(bool withMod = false) {
    modded = withMod && built_mods::InstallInto(Folder(), {"hello"});
    if (modded) {
      WriteFile(Folder() / "Mods/hello/mod.json",
                R"({"Name": "Hello", "Author": "Tester", "Scripts": ["hello.cpp"], "UGCIdentity": "2718"})");
    }
    {
      Game game(Folder());
      UserPreferenceManager::Current().MasterVolume = 0.25f;
      UserPreferenceManager::Save();
      store::SetString("Player", "kept");
      Stats::Stats().SetStat("A", 7);
      ItemPersistence::Add("Hidden");
      SaveCart(game, "Crate");
      if (modded) {
        const auto hello = LoadedHello(game);
        EXPECT_TRUE(hello) << "The mod did not load";
        if (hello) {
          ModLoader::SetModActive(hello, false);
          ModLoader::SetModActive(hello, true);
        }
      }
      EXPECT_THAT(game.TakeLog().errors, testing::IsEmpty());
    }
    ItemPersistence::CachedLines().clear();
    before = Contents(Folder());
  }

  const fs::path& Folder() const { return folder.Path(); }

  /// What each of the player's files still holds, read back the way the game reads it.
  void ExpectKept(const fs::path& except = {}) {
    Game game(Folder());
    game.TakeLog();
    if (except != "config.json") {
      EXPECT_EQ(UserPreferenceManager::Current().MasterVolume, 0.25f);
    }
    if (except != "store.json") {
      EXPECT_EQ(store::GetString("Player"), "kept");
    }
    if (except != "stats") {
      EXPECT_EQ(Stats::Stats().GetStat("A"), 7);
    }
    if (except != ItemPersistence::FilePath().filename()) {
      EXPECT_TRUE(ItemPersistence::Has("Hidden"));
    }
    if (modded && except != ModLoader::MetaFileName) {
      const auto hello = LoadedHello(game);
      EXPECT_TRUE(hello && hello->Active && !hello->HasErrors) << "The mod did not load";
    }
    EXPECT_THAT(game.TakeLog().errors, testing::IsEmpty());
    if (except == "Cart.json") return;
    const auto carts = ContraptionSerialiser::GetAllContraptions();
    ASSERT_EQ(carts.size(), 1u);
    const auto states = ContraptionSerialiser::LoadContraption(*carts[0]).ObjectStates;
    ASSERT_EQ(states.size(), 1u);
    EXPECT_EQ(states[0].SpawnableAssetName, "Crate");
  }

  TemporaryFolder folder;
  bool modded = false;
  Files before;
};

std::string RandomBytes(size_t count) {
  std::mt19937 random(7);
  std::string bytes(count, '\0');
  for (char& byte : bytes) byte = static_cast<char>(random());
  return bytes;
}

/// The ways a file goes bad, each made from what the file held.
struct Damage {
  const char* name;
  std::string (*make)(const std::string& good);
};

const Damage kDamages[] = {
    {"empty", [](const std::string&) { return std::string(); }},
    {"truncated", [](const std::string& good) { return good.substr(0, good.size() / 2); }},
    {"huge", [](const std::string& good) { return good + RandomBytes(64 << 20); }},
    {"blank lines", [](const std::string&) { return std::string(16 << 20, '\n'); }},
    {"garbage", [](const std::string&) { return RandomBytes(4096); }},
    {"wrong types", [](const std::string&) { return std::string(R"({"MasterVolume": [], "Player": {}})"); }},
    {"not an object", [](const std::string&) { return std::string("[1, \"two\", null]"); }},
    {"deep", [](const std::string&) { return "{\"Player\": " + std::string(1'000'000, '[') + "]"; }},
    {"deep and whole",
     [](const std::string&) {
       return "{\"Player\": " + std::string(100'000, '[') + std::string(100'000, ']') + "}";
     }},
};

/// A file of the player's, and what the game says when it cannot take it.
struct Reader {
  const char* file;
  /// What may be logged as a warning or an error; nothing else may be.
  std::vector<std::string> complaints;
  /// The file is a mod's, and so needs one built.
  bool ofMod = false;
};

const Reader kReaders[] = {
    {"config.json", {"Failed to load preferences file: "}},
    {"store.json", {"The stored values cannot be read: "}},
    {"stats", {"Corrupt stats file. File will be deleted."}},
    // An object without a name still lists a contraption, whose files are then missing.
    {"Contraptions/Cart/Cart.json", {"Invalid JSON file found", "Error while loading thumbnail for \n"}},
    // The unlock file has no format to break: what is not an entry unlocks nothing.
    {"Ragmire_Data/persistence0", {}},
    // A JSON object of keys that name no field is a mod of the defaults, which has never been built.
    {"Mods/hello/mod.json", {"Failed to load mod at ", "Could not compile mod Mod:\n"}, true},
    // Written for other programs; the game never reads it back.
    {"externalactives", {}, true},
};

class DamagedFileTest : public testing::WithParamInterface<std::tuple<Reader, Damage>>,
                        public PlayerFilesTest {
 protected:
  DamagedFileTest() : PlayerFilesTest(std::get<0>(GetParam()).ofMod) {}
};

TEST_P(DamagedFileTest, IsReportedAndHarmsNoOtherFile) {
  const auto& [reader, damage] = GetParam();
  const fs::path file = reader.file;
  if (reader.ofMod && !modded) GTEST_SKIP() << "No compiler to build mods with";
  ASSERT_TRUE(before.contains(file));
  WriteFile(Folder() / file, damage.make(before[file]));
  {
    Game game(Folder());
    game.RunFor(0.5f);
    const playtest::LogReport log = game.TakeLog();
    for (const auto& complaints : {log.errors, log.warnings}) {
      for (const std::string& complaint : complaints) {
        EXPECT_TRUE(std::ranges::any_of(
            reader.complaints, [&](const std::string& expected) { return complaint.starts_with(expected); }))
            << "logged: " << complaint;
      }
    }
    Files now = Contents(Folder());
    now.erase(file);
    Files others = before;
    others.erase(file);
    EXPECT_EQ(now, others) << "a file other than " << file << " changed";
    uintmax_t logged = 0;
    for (const auto& entry : fs::directory_iterator(Folder() / "Logs")) logged += entry.file_size();
    EXPECT_LT(logged, 1u << 20) << "bytes of logs";
  }
  ExpectKept(file.filename());
}

INSTANTIATE_TEST_SUITE_P(Files, DamagedFileTest,
                         testing::Combine(testing::ValuesIn(kReaders), testing::ValuesIn(kDamages)),
                         [](const auto& info) {
                           std::string name = fs::path(std::get<0>(info.param).file).filename().string() +
                                              "_" + std::get<1>(info.param).name;
                           for (char& c : name)
                             if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                           return name;
                         });

/// A data folder that takes no writes, because it is full or read-only.
class UnwritableFolderTest : public PlayerFilesTest, public testing::WithParamInterface<WriteFaults> {};

TEST_P(UnwritableFolderTest, TheGameGoesOnSaysWhatItCannotSaveAndLosesNothing) {
  {
    Game game(Folder());
    game.TakeLog();
    Service<WriteFaults>() = GetParam();
    UserPreferenceManager::Current().MasterVolume = 0.5f;
    UserPreferenceManager::Save();
    store::SetString("Player", "changed");
    Stats::Stats().SetStat("A", 9);
    ItemPersistence::Add("Other");
    SaveCart(game, "Barrel");
    game.RunFor(1);
    game.Quit();
    const playtest::LogReport log = game.TakeLog();
    EXPECT_THAT(log.notifications, testing::Contains("<b>Cart</b> saved with errors"));
    const std::vector<std::string>& errors = log.errors;
    for (const char* message : {"Failed to save preferences file: ", "The stored values cannot be written: ",
                                "Failed to save stats file: ", "The unlocked items could not be saved: "}) {
      EXPECT_THAT(errors, testing::Contains(HasSubstr(message)));
    }
  }
  EXPECT_EQ(Contents(Folder()), before);
  ItemPersistence::CachedLines().clear();
  ExpectKept();
}

INSTANTIATE_TEST_SUITE_P(Folders, UnwritableFolderTest,
                         testing::Values(WriteFaults{.bytesLeft = 0}, WriteFaults{.readOnly = true}),
                         [](const auto& info) { return info.param.readOnly ? "ReadOnly" : "Full"; });

}  // namespace
}  // namespace game
