// The road of a mod through the running game: found in "Mods", read from the cache of built libraries,
// loaded, and its entry points run; and how each kind of broken mod is reported while the others go on.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <mutex>
#include <thread>

#include "engine/platform/files.h"
#include "engine/platform/log.h"
#include "engine/reflect/type.h"
#include "engine/ui/rect_transform.h"
#include "frontend/settings/preferences.h"
#include "interaction/dialogs/dialog_box.h"
#include "interaction/dialogs/notifications.h"
#include "mods/background_item_loader.h"
#include "mods/built_mods.h"
#include "mods/mod_assembly.h"
#include "mods/mod_loader.h"
#include "mods/modification.h"
#include "support/engine_test.h"
#include "world/maps/map.h"

namespace {

namespace fs = std::filesystem;
using namespace engine;
using namespace game;
using testing::AllOf;
using testing::HasSubstr;

// LoadMods waits for exactly this notification, so the text has to match the loader's to the
// letter.
constexpr std::string_view kFinished =
    "Mod compilation complete, make sure to restart the map to apply activated mods!";

// Collects the log and the notifications while the menu loads the mods. The tests first put mods
// and built libraries into the data folder, then call LoadMods, and afterwards look at the mods,
// the registered types and the collected lines.
class ModRoadTest : public EngineTest {
 protected:
  ModRoadTest()
      : listener([this](LogLevel, std::string_view text) {
          // The loader works on a thread of its own and may log from there, so the lines are
          // written and searched under one lock.
          const std::lock_guard lock(mutex);
          logged.emplace_back(text);
        }) {
    NotificationControllerBehaviour::Shown().Add(nullptr,
                                                 [this](const std::string& text) { shown.push_back(text); });
  }

  /// Opens the menu, whose loader goes through the mods, and waits until it is done.
  void LoadMods() {
    OpenScene("Menu");
    // Reading and compiling take real time on their own thread, which frames on a fixed clock do not.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (std::ranges::find(shown, kFinished) == shown.end()) {
      // The limit is in real time: 20 seconds without the closing notification count as a failure
      // instead of a test that hangs.
      ASSERT_LT(std::chrono::steady_clock::now(), deadline) << "The mods did not finish loading";
      Frames();
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
  }

  bool WasLogged(std::string_view text) {
    const std::lock_guard lock(mutex);
    return std::ranges::any_of(logged,
                               [&](const std::string& line) { return line.find(text) != std::string::npos; });
  }

  // Null when no mod has this name. The entries are read unchecked, so it must not be used after a
  // test has put a null into the list.
  std::shared_ptr<ModMetaData> Mod(std::string_view name) const {
    for (const auto& mod : ModLoader::LoadedMods())
      if (mod->Name == name) return mod;
    return nullptr;
  }

  fs::path Cache() const { return DataFolder() / "CompiledModAssemblies"; }

  std::mutex mutex;
  std::vector<std::string> logged;
  std::vector<std::string> shown;
  // Declared last so that it is made after the lock and the list its callback uses, and is
  // destroyed before them.
  LogListener listener;
};

TEST_F(ModRoadTest, WithoutAModFolderOneIsMadeAndTheMapsAreListed) {
  LoadMods();
  EXPECT_TRUE(fs::is_directory(DataFolder() / "Mods"));
  EXPECT_TRUE(ModLoader::LoadedMods().empty());
  EXPECT_EQ(MapRegistry::GetAllMaps().size(), 6u);

  // The list is open to every caller; an empty place in it is passed over, up to the quit.
  ModLoader::LoadedMods().push_back(nullptr);
  ModificationManager::InvokeOnLoad();
  ModificationManager::InvokeMain();
  Quit();
  EXPECT_TRUE(WasLogged("Unloading mods took"));
}

TEST_F(ModRoadTest, ABuiltModIsReadFromTheCacheAndItsEntryPointsRun) {
  // False means that the test mods could not be built here, which is a reason to skip and not a
  // failure of the game.
  if (!built_mods::InstallInto(DataFolder(), {"hello"})) GTEST_SKIP() << "No compiler to build mods with";
  LoadMods();
  const auto hello = Mod("Hello");
  ASSERT_TRUE(hello);
  EXPECT_TRUE(hello->Active);
  EXPECT_FALSE(hello->HasErrors);
  EXPECT_TRUE(WasLogged("Hello mod: OnLoad"));
  // A cached library with a fitting digest is read as it is; this word in the log would mean that
  // the cache was passed over.
  EXPECT_FALSE(WasLogged("recompiled"));
  EXPECT_TRUE(ModLoader::alreadyInitialisedMods().contains(hello.get()));

  // Its class is registered as its own, and saved contraptions can tell that they need it.
  const TypeInfo* counter = FindType("HelloCounter");
  ASSERT_TRUE(counter);
  // The type carries the unique name of its mod, made of author, name and "local" for a mod
  // without an identity. The lookups below lead from the type and from the library back to the
  // same metadata object.
  EXPECT_EQ(counter->mod, "Tester-Hello-local");
  EXPECT_EQ(ModLoader::GetModMetaFromType(*counter), hello);
  EXPECT_EQ(ModLoader::GetModMetaFromAssembly(ModLoader::GetModAssembly(hello).get()), hello);

  ModificationManager::InvokeMain();
  EXPECT_TRUE(WasLogged("Hello mod: Main"));
  Quit();
  EXPECT_TRUE(WasLogged("Hello mod: OnUnload"));
}

TEST_F(ModRoadTest, EachBrokenModIsReportedAndTheOthersGoOn) {
  if (!built_mods::InstallInto(DataFolder(), {"hello", "thrower", "stale", "garbage"}))
    GTEST_SKIP() << "No compiler to build mods with";
  const fs::path mods = DataFolder() / "Mods";
  fs::create_directories(mods / "malformed");
  // A text where a list belongs makes the metadata unreadable, so this mod is reported in the log
  // and has no entry that could carry an error.
  WriteFile(mods / "malformed/mod.json", R"({"Name": "Malformed", "Scripts": "not a list"})");
  fs::create_directories(mods / "unbuilt");
  WriteFile(mods / "unbuilt/mod.json", R"({"Name": "Unbuilt", "Scripts": ["unbuilt.cpp"]})");
  // The source is there but no library was installed for it, so the loader has to ask a compiler,
  // and none answers.
  WriteFile(mods / "unbuilt/unbuilt.cpp", "// never built\n");
  // The text is split because a hex escape takes in as many hex digits as follow, and the "E" of
  // "ELF" is one. The bytes begin like a real library, so the refusal has to come from more than a
  // look at the start.
  WriteFile(Cache() / "Tester-Garbage-local.dll",
            "\x7f"
            "ELF but nothing that a loader could map");
  std::string stale = ReadFile(Cache() / "Tester-Stale-local.dll");
  const size_t stamp = stale.find("ragmire-build-stamp:");
  ASSERT_NE(stamp, std::string::npos);
  // The marker is 20 characters long, so this is the first character of the stamp itself. Swapping
  // one digit keeps the length, and the rest of the library stays loadable.
  stale[stamp + 20] = stale[stamp + 20] == '0' ? '1' : '0';
  WriteFile(Cache() / "Tester-Stale-local.dll", stale);

  LoadMods();
  ExpectLoggedError("malformed/mod.json");
  EXPECT_FALSE(Mod("Malformed"));

  const struct {
    std::string_view mod;
    std::string_view error;
  } failures[] = {
      {"Unbuilt", "Invalid reply from compiler"},
      {"Garbage", "Tester-Garbage-local.dll is no mod library"},
      {"Stale", "Tester-Stale-local.dll was built for another version of the game"},
  };
  // These three stay in the list, switched off and with the reason in Errors, unlike the malformed
  // one.
  for (const auto& [name, error] : failures) {
    SCOPED_TRACE(name);
    const auto mod = Mod(name);
    ASSERT_TRUE(mod);
    EXPECT_FALSE(mod->Active);
    EXPECT_THAT(mod->Errors, HasSubstr(error));
  }
  EXPECT_FALSE(fs::exists(Cache() / "Tester-Unbuilt-local.dll"));

  ModificationManager::InvokeMain();
  // The thrower loads without trouble and fails only when its entry point runs. Its exception is
  // caught and logged with the mod's name, and Hello's Main runs all the same.
  ExpectLoggedError("Error invoking $Main: Thrower\nthe thrower threw");
  EXPECT_TRUE(WasLogged("Hello mod: Main"));
  EXPECT_TRUE(Mod("Hello")->Active);
}

TEST_F(ModRoadTest, ASwitchedOffModRunsNothingUntilItIsSwitchedOn) {
  if (!built_mods::InstallInto(DataFolder(), {"sleeper"})) GTEST_SKIP() << "No compiler to build mods with";
  LoadMods();
  const auto sleeper = Mod("Sleeper");
  ASSERT_TRUE(sleeper);
  const std::shared_ptr<ModScript> script = ModLoader::FindScript(sleeper);
  ASSERT_TRUE(script);
  // For a mod that is off, the library is read into memory but not loaded, so its class is unknown
  // and none of its code has run.
  EXPECT_TRUE(script->AssemblyData);
  EXPECT_FALSE(script->LoadedAssembly);
  EXPECT_FALSE(FindType("SleeperMark"));

  ModLoader::SetModActive(sleeper, true);
  EXPECT_TRUE(FindType("SleeperMark"));
  EXPECT_TRUE(WasLogged("Sleeper mod: OnLoad"));
  // The bytes are let go once the library is loaded; from here on AssemblyData is empty.
  EXPECT_FALSE(script->AssemblyData);
  EXPECT_THAT(ReadFile(DataFolder() / "Mods/sleeper/mod.json"), HasSubstr("\"Active\": true"));
}

TEST_F(ModRoadTest, ASwitchedOffModWhoseLibraryIsRefusedStaysOffWithTheReason) {
  if (!built_mods::InstallInto(DataFolder(), {"sleeper"})) GTEST_SKIP() << "No compiler to build mods with";
  std::string library = ReadFile(Cache() / "Tester-Sleeper-local.dll");
  const size_t stamp = library.find("ragmire-build-stamp:");
  ASSERT_NE(stamp, std::string::npos);
  // Changes the first character after the 20 of the marker, so the library is whole but bears a
  // stamp that is not the game's.
  library[stamp + 20] = library[stamp + 20] == '0' ? '1' : '0';
  WriteFile(Cache() / "Tester-Sleeper-local.dll", library);
  // Kept from before loading, to show that a refused switch leaves the file on disk untouched.
  const std::string meta = ReadFile(DataFolder() / "Mods/sleeper/mod.json");
  LoadMods();
  const auto sleeper = Mod("Sleeper");
  ASSERT_TRUE(sleeper);

  ModLoader::SetModActive(sleeper, true);
  // The switch is taken back: the mod is off again with its reason, and its OnLoad has not run.
  EXPECT_FALSE(sleeper->Active);
  EXPECT_TRUE(sleeper->HasErrors);
  EXPECT_THAT(sleeper->Errors, HasSubstr("was built for another version of the game"));
  EXPECT_EQ(ReadFile(DataFolder() / "Mods/sleeper/mod.json"), meta);
  EXPECT_FALSE(WasLogged("Sleeper mod: OnLoad"));
}

TEST_F(ModRoadTest, ASlowStartOpensTheFreezeDialogNamingTheMod) {
  if (!built_mods::InstallInto(DataFolder(), {"slow"})) GTEST_SKIP() << "No compiler to build mods with";
  LoadMods();
  // The dialog opens some time after the loading is reported as complete, so it is waited for.
  ASSERT_TRUE(RunUntil([&] { return !FindComponents<DialogBox>().empty(); }, 1));
  const Ref<DialogBox> dialog = FindComponents<DialogBox>().front();
  // The panel gets its final size over the next frames; measured at once it could still differ.
  Frames(2);
  EXPECT_THAT(dialog->Panel->Area().Size(), testing::Eq(Vec2(900, 470)));
  // The measured time changes from run to run, so just the text before and after the number is
  // compared.
  EXPECT_THAT(dialog->Title, AllOf(testing::StartsWith("Some mods caused a "),
                                   testing::EndsWith("ms freeze!\nConsider disabling these mods for faster "
                                                     "load times:\n\nSlow")));
  std::vector<std::string> labels;
  for (const DialogButton& button : dialog->Buttons) labels.push_back(button.Label);
  EXPECT_THAT(labels, testing::ElementsAre("Don't show this again", "OK"));
  // The button does more than close the dialog: it turns the preference off, and the freeze is
  // still written to the log with the name of the mod.
  Click("Don't show this again");
  EXPECT_FALSE(UserPreferenceManager::Current().ShowModLoadingFreeze);
  EXPECT_TRUE(WasLogged("Mods caused a "));
  EXPECT_TRUE(WasLogged("Slow"));
}

}  // namespace
