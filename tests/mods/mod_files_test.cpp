// A mod's metadata, the names and digest of its compiled files, and the build program that makes them.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <signal.h>

#include <sstream>
#include <thread>
#include <unordered_set>

#include "engine/platform/encoding.h"
#include "engine/platform/files.h"
#include "engine/platform/host.h"
#include "engine/platform/process.h"
#include "engine/render/pixmap.h"
#include "mods/built_mods.h"
#include "mods/compiler_client.h"
#include "mods/mod_loader.h"
#include "mods/modification.h"
#include "support/engine_test.h"

namespace game {
namespace {

namespace fs = std::filesystem;
using testing::HasSubstr;

// Writes mods into the data folder of the test and reads them back through ModLoader, so the tests
// cover the files on disk as well as the parsed values.
class ModFilesTest : public EngineTest {
 protected:
  /// A mod folder under "Mods" with these files, read as the game reads it.
  std::shared_ptr<ModMetaData> MakeMod(std::string_view folder,
                                       std::initializer_list<std::pair<std::string, std::string>> files) {
    const fs::path path = DataFolder() / "Mods" / folder;
    for (const auto& [name, text] : files) {
      // A name may hold folders of its own, and the mod folder itself is made here too, since
      // writing comes next.
      fs::create_directories((path / name).parent_path());
      WriteFile(path / name, text);
    }
    // The result is null when "mod.json" cannot be read as metadata, which the tests of wrong
    // files rely on.
    return ModLoader::LoadModAt(path / "mod.json");
  }
};

TEST_F(ModFilesTest, MetadataKeepsItsDefaultsAndMatchesKeysInAnyCase) {
  const auto only = MakeMod("only", {{"mod.json", R"({"Name": "X"})"}});
  ASSERT_TRUE(only);
  EXPECT_EQ(only->Author, "");
  EXPECT_EQ(only->ModVersion, "1.0");
  EXPECT_EQ(only->GameVersion, "1.26.6");
  EXPECT_EQ(only->ThumbnailPath, "thumb.png");
  EXPECT_EQ(only->EntryPoint, "Mod.Mod");
  EXPECT_TRUE(only->Scripts.empty());
  EXPECT_TRUE(only->Active);
  EXPECT_FALSE(only->RichReadme);

  const auto lower =
      MakeMod("lower", {{"mod.json", R"({"name": "Y", "scripts": ["a.cpp"], "ACTIVE": false})"}});
  ASSERT_TRUE(lower);
  EXPECT_EQ(lower->Name, "Y");
  EXPECT_EQ(lower->Scripts, std::vector<std::string>{"a.cpp"});
  EXPECT_FALSE(lower->Active);

  // An object in place of a text, a text in place of a list, a list at the top and a cut-off file:
  // each gives null and an error that names the file. The four share one folder, so each
  // overwrites the one before.
  for (const char* wrong : {R"({"Name": {"a": 1}})", R"({"Tags": "one"})", R"([1, 2])", "{"}) {
    SCOPED_TRACE(wrong);
    EXPECT_FALSE(MakeMod("wrong", {{"mod.json", wrong}}));
    ExpectLoggedError("wrong/mod.json");
  }
  // The two good mods are listed; the four failed attempts left no entry behind.
  EXPECT_EQ(ModLoader::LoadedMods().size(), 2u);
}

TEST_F(ModFilesTest, AReadmeUpToFiveKilobytesLosesTheNamesOfItsReachingTags) {
  const auto mod = MakeMod(
      "readme",
      {{"mod.json", "{}"},
       {"README.txt", "Go <link=\"x\">here</link>, <page=2> <font=a> <sprite=1> <style=b> <b>ok</b>"}});
  // Just the names go: "<link=" becomes "<=", while the value, the closing "</link>" and the
  // harmless-looking "<b>" stay as they were written.
  EXPECT_EQ(*mod->RichReadme, "Go <=\"x\">here</link>, <=2> <=a> <=1> <=b> <b>ok</b>");

  // The limit is inclusive: 5000 bytes give a readme, and 5001 give none at all instead of a
  // shortened one.
  EXPECT_TRUE(MakeMod("exact", {{"mod.json", "{}"}, {"README.txt", std::string(5000, 'a')}})->RichReadme);
  EXPECT_FALSE(MakeMod("over", {{"mod.json", "{}"}, {"README.txt", std::string(5001, 'a')}})->RichReadme);
}

TEST_F(ModFilesTest, AThumbnailIsLookedForUntilItIsThereThenKeptAndNeverReadFromOutsideTheModFolder) {
  const std::string picture = Pixmap(4, 2, {200, 40, 40, 255}).EncodePng();
  const auto mod = MakeMod("thumbs", {{"mod.json", "{}"}});
  // A miss must not be remembered, or the picture written next would not be found.
  EXPECT_FALSE(ModLoader::GetThumbnail(mod));
  WriteFile(DataFolder() / "Mods/thumbs/thumb.png", picture);
  const Asset<Sprite> thumbnail = ModLoader::GetThumbnail(mod);
  ASSERT_TRUE(thumbnail);
  EXPECT_EQ(thumbnail->pixelsPerUnit, 256);
  EXPECT_EQ(thumbnail->texture->filter, FilterMode::Bilinear);
  fs::remove(DataFolder() / "Mods/thumbs/thumb.png");
  // The file is gone by now, so the same asset can come only from what the first successful call
  // kept.
  EXPECT_EQ(ModLoader::GetThumbnail(mod), thumbnail);

  // A downloaded "mod.json" cannot have the game read a picture of the player's elsewhere.
  WriteFile(DataFolder() / "private.png", picture);
  // From "Mods/escape" two steps up lead to the data folder, where a valid picture does exist. The
  // refusal is therefore about the place and not about a missing file.
  const auto escape = MakeMod("escape", {{"mod.json", R"({"ThumbnailPath": "../../private.png"})"}});
  escape->Active = false;
  EXPECT_FALSE(ModLoader::GetThumbnail(escape));
  // An absolute path needs its own check, because joining one to a folder with std::filesystem
  // drops the folder and keeps the absolute path.
  escape->ThumbnailPath = (DataFolder() / "private.png").string();
  EXPECT_FALSE(ModLoader::GetThumbnail(escape));

  const auto broken = MakeMod("broken", {{"mod.json", "{}"}, {"thumb.png", "not a picture"}});
  EXPECT_FALSE(ModLoader::GetThumbnail(broken));
  ExpectLoggedError("Mods/broken/thumb.png cannot be loaded as a PNG");
}

// Two names are built from the same fields. The unique name keeps signs such as "_" and ".", while
// the file name drops them, so "Tank_2.0" becomes "Tank20" on disk. Different unique names can
// thus end in one file name.
TEST_F(ModFilesTest, FileNamesKeepOnlyPlainLettersDigitsSpacesAndHyphens) {
  ModMetaData mod;
  mod.Author = "Ann Lee";
  mod.Name = "Tank_2.0";
  EXPECT_EQ(mod.GetUniqueName(), "Ann Lee-Tank_2.0-local");
  EXPECT_EQ(ModLoader::GetOutputAssemblyPath(mod).filename(), "Ann Lee-Tank20-local.dll");
  EXPECT_EQ(ModLoader::GetAssemblyMetaPath(mod).filename(), "Ann Lee-Tank20-local.meta");
  mod.CreatorUGCIdentity = "123";
  EXPECT_EQ(mod.GetUniqueName(), "Ann Lee-Tank_2.0-123");
  // One name however its letters were typed: "e" with a combining diaeresis is "ë".
  mod.Author = "Zoe\u0308";
  // An identity of nothing but blanks counts as none, so the name ends in "local" again.
  mod.CreatorUGCIdentity = " \t";
  EXPECT_EQ(mod.GetUniqueName(), "Zo\u00eb-Tank_2.0-local");
  // Letters outside ASCII are dropped and not replaced by a plain relative: "Zoë" gives "Zo" and
  // "Ünï" gives "n", while the hyphen and the space stay.
  EXPECT_EQ(ModLoader::AlphaNumeric("Zoë-Ünï 7"), "Zo-n 7");
}

TEST_F(ModFilesTest, OnlyPathsThatResolveInsideTheModFolderPass) {
  // Paths are judged after their ".." steps are resolved, so "sub/../a.json" passes and
  // "sub/../../a.json" does not. "../Mods2/a.json" would slip through a bare comparison of the
  // first letters with "Mods", and the folder itself, ".", does not count as lying inside.
  const struct {
    const char* path;
    bool inside;
  } cases[] = {
      {"a.json", true},
      {"sub/dir/a.json", true},
      {"sub/../a.json", true},
      {"../a.json", false},
      {"..", false},
      {".", false},
      {"../Mods2/a.json", false},
      {"/etc/passwd", false},
      {"sub/../../a.json", false},
  };
  for (const auto& [path, inside] : cases) EXPECT_EQ(ModLoader::LiesInModFolder(path), inside) << path;
  EXPECT_TRUE(ModLoader::LiesInModFolder(DataFolder() / "Mods/x/y.cpp"));
}

TEST_F(ModFilesTest, TheDigestCoversTheSourcesThatAreThereAndTheVersions) {
  const auto mod = MakeMod(
      "digest",
      {{"mod.json", R"({"Scripts": ["a.cpp", "gone.cpp", "../../outside.cpp"]})"}, {"a.cpp", "int a;"}});
  // The outside script exists, so its absence from the digest below shows that it was left out for
  // its place, whereas "gone.cpp" is passed over for not being there.
  WriteFile(DataFolder() / "outside.cpp", "int outside;");
  const std::string digest = ModLoader::GetModAssemblyMeta(*mod);
  // 48 bytes have room for three raw MD5 values of 16 bytes. The first covers the sources and the
  // second, from byte 16, the mod's version.
  ASSERT_EQ(digest.size(), 48u);
  // The length is given because raw digest bytes may include a zero, at which a string made from
  // the bare pointer would end.
  const auto md5 = [](std::string_view text) {
    return std::string(reinterpret_cast<const char*>(engine::Md5(text).data()), 16);
  };
  EXPECT_EQ(digest.substr(0, 16), md5("int a;"));
  // The versions count as ASCII, each other character as "?" (two beyond the basic plane).
  mod->ModVersion = "1.0-\u00e9\U0001F600";
  EXPECT_EQ(ModLoader::GetModAssemblyMeta(*mod).substr(16, 16), md5("1.0-???"));
  // The digest above was taken with this version; without putting it back, the comparison at the
  // end would never match.
  mod->ModVersion = "1.0";

  // Nothing is cached yet, then a digest that differs by a byte forces a compilation as well.
  EXPECT_TRUE(ModLoader::ShouldRecompile(*mod));
  fs::create_directories(DataFolder() / "CompiledModAssemblies");
  WriteFile(ModLoader::GetOutputAssemblyPath(*mod), "library");
  // The file holds 47 of the 48 bytes, so a comparison that stopped at the shorter length would
  // wrongly accept it.
  WriteFile(ModLoader::GetAssemblyMetaPath(*mod), digest.substr(0, 47));
  EXPECT_TRUE(ModLoader::ShouldRecompile(*mod));
  WriteFile(ModLoader::GetAssemblyMetaPath(*mod), digest);
  EXPECT_FALSE(ModLoader::ShouldRecompile(*mod));
  // Errors outweigh a matching digest: the files are unchanged, yet the mod is due for compilation
  // again.
  mod->HasErrors = true;
  EXPECT_TRUE(ModLoader::ShouldRecompile(*mod));
}

// No compiler answers in this test. A failed compilation must leave the library and its digest in
// place, since Recompile can still use them.
TEST_F(ModFilesTest, AnUnansweredCompilationKeepsTheLibraryAndARecompileUsesIt) {
  const auto mod = MakeMod("kept", {{"mod.json", R"({"Scripts": ["a.cpp"]})"}, {"a.cpp", "int a;"}});
  fs::create_directories(DataFolder() / "CompiledModAssemblies");
  WriteFile(ModLoader::GetOutputAssemblyPath(*mod), "freshly built");
  WriteFile(ModLoader::GetAssemblyMetaPath(*mod), ModLoader::GetModAssemblyMeta(*mod));
  mod->HasErrors = true;

  const ModCompilation compiled = ModLoader::Compile(mod);
  EXPECT_FALSE(compiled.result.Success);
  EXPECT_EQ(compiled.result.Errors, "Invalid reply from compiler");
  EXPECT_TRUE(mod->HasErrors);
  EXPECT_EQ(ReadFile(ModLoader::GetOutputAssemblyPath(*mod)), "freshly built");
  EXPECT_TRUE(fs::exists(ModLoader::GetAssemblyMetaPath(*mod)));

  // Recompile takes the library that is already there although the mod is still marked with
  // errors, and its success clears that mark.
  const ModCompilation recompiled = ModLoader::Recompile(mod);
  EXPECT_TRUE(recompiled.result.Success);
  EXPECT_EQ(recompiled.script->AssemblyData, "freshly built");
  EXPECT_FALSE(mod->HasErrors);
}

TEST_F(ModFilesTest, SwitchingAModRewritesItsMetadataAndTheActiveList) {
  // "Unknown" is a key the metadata does not have, so it is lost on rewriting; the missing
  // "CreatorUGCIdentity" is written as null, and other missing keys with their defaults.
  const auto mod = MakeMod("switch", {{"mod.json", R"({"Name": "S", "UGCIdentity": "42", "Unknown": 1})"}});
  ModLoader::SetModActive(mod, false);
  EXPECT_EQ(
      ReadFile(DataFolder() / "Mods/switch/mod.json"),
      "{\n  \"Name\": \"S\",\n  \"Author\": \"\",\n  \"Description\": \"\",\n  \"ModVersion\": \"1.0\",\n"
      "  \"GameVersion\": \"1.26.6\",\n  \"ThumbnailPath\": \"thumb.png\",\n  \"EntryPoint\": \"Mod.Mod\",\n"
      "  \"Tags\": [],\n  \"Scripts\": [],\n  \"Active\": false,\n  \"UGCIdentity\": \"42\",\n"
      "  \"CreatorUGCIdentity\": null\n}");
  // The list names active mods by their "UGCIdentity". With the one mod off it is an empty file,
  // which must read back as an empty set and not as a set with one empty name.
  EXPECT_EQ(ReadFile(DataFolder() / "externalactives"), "");
  EXPECT_TRUE(ModExtraMetadataLoader::Deserialise(ModExtraMetadataLoader::Path()).empty());
  ModLoader::SetModActive(mod, true);
  EXPECT_EQ(ReadFile(DataFolder() / "externalactives"), "42");
  // Both kinds of line end are accepted, and the last one adds no empty entry.
  WriteFile(DataFolder() / "externalactives", "42\r\n7\n");
  EXPECT_EQ(ModExtraMetadataLoader::Deserialise(ModExtraMetadataLoader::Path()),
            (std::unordered_set<std::string>{"42", "7"}));

  ModMetaData unloaded;
  unloaded.Name = "Ghost";
  EXPECT_THROW(
      {
        try {
          // The copy is not in the list of loaded mods, and that alone makes the call throw. The
          // inner handler checks the text and throws again, so that EXPECT_THROW still sees the
          // type.
          ModLoader::SetModActive(std::make_shared<ModMetaData>(unloaded), true);
        } catch (const std::invalid_argument& failure) {
          EXPECT_STREQ(failure.what(), "Ghost is unloaded");
          throw;
        }
      },
      std::invalid_argument);
}

TEST_F(ModFilesTest, TheCompilerConfigurationFallsBackToItsDefaults) {
  const fs::path config = DataFolder() / "vrkModCompiler/config.json";
  // A missing file is no failure: the defaults apply, and the port is 32513.
  const CompilerConfig missing = CompilerClient::ReadConfig();
  EXPECT_EQ(missing.Hostname, "127.0.0.1");
  EXPECT_EQ(missing.Port, 32513);
  EXPECT_TRUE(missing.ShutdownWhenGameNotFound);

  fs::create_directories(config.parent_path());
  WriteFile(config, R"({"Hostname": "10.0.0.2", "Port": 4000, "ShutdownWhenGameNotFound": false})");
  const CompilerConfig read = CompilerClient::ReadConfig();
  EXPECT_EQ(read.Hostname, "10.0.0.2");
  EXPECT_EQ(read.Port, 4000);
  EXPECT_FALSE(read.ShutdownWhenGameNotFound);

  for (const char* wrong : {"{", "[4000]", R"({"Port": "many"})"}) {
    SCOPED_TRACE(wrong);
    WriteFile(config, wrong);
    const CompilerConfig fallen = CompilerClient::ReadConfig();
    EXPECT_EQ(fallen.Port, 32513);
    EXPECT_EQ(fallen.Hostname, "127.0.0.1");
    // One warning for each wrong file, and exactly one, as the log is taken anew in each round.
    EXPECT_THAT(TakeLog().warnings, testing::ElementsAre(HasSubstr("Failed to read compiler config: ")));
  }
}

TEST_F(ModFilesTest, StartingTheCompilerEndsOnlyTheOneThisGameStarted) {
  const fs::path folder = DataFolder() / "vrkModCompiler";
  const fs::path program = folder / "VRKModCompiler.exe";
  fs::create_directories(folder);
  // Tells where it runs and for whom, and notes its process id and argument.
  WriteFile(program, "#!/bin/sh\necho $$ $1 >> started\necho \"for $1 in $(pwd -P)\" >&2\nexec sleep 60\n");
  // The script replaces its shell with "sleep" through exec, so the process id it noted stays that
  // of the process to be ended.
  fs::permissions(program, fs::perms::owner_all);
  // Runs the same program without an argument. Its line in "started" then lacks the game's process
  // id, which keeps it out of the list below.
  ChildProcess stranger({.program = program, .folder = folder});

  ModCompilerSockets compiler;
  compiler.Start();
  // The output of the child arrives at its own pace, so the log is polled for up to 2000 rounds of
  // a millisecond. A line that was found is taken, and a second wait needs a new one.
  const auto errorLogged = [&](const std::string& text) {
    for (int tries = 0; tries < 2000 && !TakeErrors(text); ++tries) {
      compiler.LogErrors();
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
  };
  const std::string game = std::to_string(host::ProcessId());
  const std::string line =
      fmt::format("Compiler server encountered an error: for {} in {}", game, fs::canonical(folder).string());
  // Waiting here matters: the script writes its process id before this line, so the first compiler
  // is known to be noted before the second Start ends it.
  errorLogged(line);
  compiler.Start();
  errorLogged(line);
  compiler.serverProcess->Kill();

  std::vector<int> ours;
  std::istringstream started(ReadFile(folder / "started"));
  // The rest of a line keeps the blank before the argument, hence the comparison with a blank and
  // the process id.
  for (std::string id, argument; started >> id && std::getline(started, argument);)
    if (argument == " " + game) ours.push_back(std::stoi(id));
  ASSERT_EQ(ours.size(), 2u);
  // Signal 0 delivers nothing and just asks whether the process exists. An ended child that nobody
  // has waited for would still answer, so Start must also have reaped it.
  EXPECT_NE(kill(ours[0], 0), 0) << "the first compiler still runs";
  EXPECT_FALSE(stranger.ExitCode()) << "a compiler that this game did not start was ended";
  stranger.Kill();
}

TEST_F(ModFilesTest, TheBuildProgramRefusesWhatTheGameWouldNotRead) {
  const fs::path mods = DataFolder() / "Mods";
  // The path leads to a file that is really there, which sets this refusal apart from that of the
  // missing script.
  MakeMod("escape", {{"mod.json", R"({"Name": "Escape", "Scripts": ["../../elsewhere.cpp"]})"}});
  WriteFile(DataFolder() / "elsewhere.cpp", "int elsewhere;");
  MakeMod("missing", {{"mod.json", R"({"Name": "Missing", "Scripts": ["gone.cpp"]})"}});
  // The "ë" is dropped from file names, so "Zoë" and "Zo" both come to "Zo-Twin-local.dll" and one
  // build would overwrite the other.
  MakeMod("twin a",
          {{"mod.json", R"({"Name": "Twin", "Author": "Zoë", "Scripts": ["a.cpp"]})"}, {"a.cpp", ""}});
  MakeMod("twin b",
          {{"mod.json", R"({"Name": "Twin", "Author": "Zo", "Scripts": ["a.cpp"]})"}, {"a.cpp", ""}});
  MakeMod("broken",
          {{"mod.json", R"({"Name": "Broken", "Scripts": ["a.cpp"]})"}, {"a.cpp", "this is not C++"}});
  fs::create_directories(DataFolder() / "Outside");
  WriteFile(DataFolder() / "Outside/mod.json", "{}");

  const struct {
    fs::path folder;
    const char* message;
  } refusals[] = {
      {mods / "escape", "The script \"../../elsewhere.cpp\" lies outside the Mods folder"},
      {mods / "missing", "The script \"gone.cpp\" is missing"},
      {mods / "twin a", "would share the compiled file \"Zo-Twin-local.dll\""},
      {mods / "broken", "Could not build Broken"},
      {DataFolder() / "Outside", "is not inside the Mods folder"},
  };
  for (const auto& [folder, message] : refusals) {
    SCOPED_TRACE(folder);
    std::string output;
    EXPECT_EQ(built_mods::Build(DataFolder(), folder, &output), 1);
    EXPECT_THAT(output, HasSubstr(message));
  }
  // A digest left by a failed build could make a later check take an old library for the current
  // one.
  EXPECT_FALSE(fs::exists(DataFolder() / "CompiledModAssemblies/Broken-local.meta"));
}

}  // namespace
}  // namespace game
