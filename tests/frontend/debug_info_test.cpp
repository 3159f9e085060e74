/*
 * Checks how versions are ranked, how log files are written and thinned out, and what the exported
 * debug report contains. Version and logger functions are called directly, with a temporary folder
 * where files are needed. The other tests go through the running program: they open the start
 * scene, wait for the menu, and then read the files that logging and the export button leave in
 * the data folder.
 */
#include <gmock/gmock.h>

#include <filesystem>

#include "engine/platform/files.h"
#include "engine/ui/interface.h"
#include "frontend/shell/debug_info.h"
#include "frontend/shell/game_version.h"
#include "interaction/dialogs/dialog_box.h"
#include "mods/mod_loader.h"
#include "support/engine_test.h"

namespace game {
namespace {

namespace fs = std::filesystem;
using testing::EndsWith;
using testing::HasSubstr;

TEST(GameVersionTest, ReleasesOutrankTheirPreviewsAndTheMinorWeightOverlapsTheMajor) {
  // The index is major * 10000 + minor * 1000 + patch * 100 plus a last part, which is 99 for a
  // release: 10000 + 26000 + 600 + 99 = 36699. A preview puts its own number there, or 1 if it has
  // none, so beta 2 gives 36602 and stays below the release.
  EXPECT_EQ(GameVersion::ParseBuildIndex("1.26.6"), 36699);
  EXPECT_EQ(GameVersion::ParseBuildIndex(" 1.26.6 Beta 2 "), 36602);
  EXPECT_EQ(GameVersion::ParseBuildIndex("1.27 preview"), 37001);
  EXPECT_TRUE(GameVersion::IsNewerThan("1.26.6", "1.26.6 beta 9"));
  EXPECT_TRUE(GameVersion::IsNewerThan("1.26.6", "1.26.6 preview"));
  EXPECT_EQ(GameVersion::GetDifference("1.26.6 beta", "1.26.6 beta 1"), 0);
  // By these weights 1.26 gives 36099 and 2.0 gives 20099, so the larger minor number wins over
  // the larger major one.
  EXPECT_TRUE(GameVersion::IsNewerThan("1.26", "2.0"));
  // Beta numbers start at 1 and no letters may follow them. Anything else yields the largest
  // signed 32-bit integer in place of an index.
  for (const char* bad : {"1.26.6 beta 0", "1.26.6 beta 2a"})
    EXPECT_EQ(GameVersion::ParseBuildIndex(bad), 2147483647) << bad;
}

TEST(DiskLoggerTest, EntriesCarryTheirStackTraceUnlessTheyArePlainInformation) {
  EXPECT_EQ(DiskLogger::FormatEntry(1.235, 2, "Low fuel", "at Tank"),
            "1.24 [WARNING] Low fuel\n\tat Tank\n\n");
  // 0.125 is exact in binary and so a true tie, which goes to the even digit: 0.12. The trace is
  // dropped because the entry is plain information; in the error below it is dropped because it is
  // blank.
  EXPECT_EQ(DiskLogger::FormatEntry(0.125, 3, "Ready", "at Start"), "0.12 [LOG] Ready\n");
  EXPECT_EQ(DiskLogger::FormatEntry(2, 0, "Broken", "  "), "2.00 [ERROR] Broken\n");
  EXPECT_EQ(DiskLogger::GetPrefix(7), "[UNKNOWN]");
}

TEST(DiskLoggerTest, OnlyTheOldestFilesBeyondTwentyFiveAreDeleted) {
  // At 25 files nothing may go, at 30 the five oldest must.
  for (const int count : {25, 30}) {
    const TemporaryFolder folder;
    const auto made = fs::file_time_type::clock::now();
    for (int i = 0; i < count; ++i) {
      const fs::path log = folder.Path() / fmt::format("{}-Menu.log", 100 - i);  // names against their age
      WriteFile(log, "x");
      // The times are set explicitly because files written this quickly could share one. The
      // oldest file is "100" and later ones count down, so sorting by name would not pick the
      // right files.
      fs::last_write_time(log, made + std::chrono::seconds(i));
    }
    // With 25 logs this makes 26 files in the folder, yet nothing is deleted: only logs count
    // towards the limit.
    WriteFile(folder.Path() / "notes.txt", "kept");
    EXPECT_EQ(DiskLogger::DeleteOldLogs(folder.Path()), count - 25);
    EXPECT_TRUE(fs::exists(folder.Path() / "notes.txt"));
    EXPECT_TRUE(fs::exists(folder.Path() / fmt::format("{}-Menu.log", 100 - count + 1)));
    if (count == 30) {
      // Of 30 files, i = 0 to 4 are deleted, which are the names 100 to 96. The file with i = 5,
      // named 95, is the oldest to stay.
      EXPECT_FALSE(fs::exists(folder.Path() / "96-Menu.log"));
      EXPECT_TRUE(fs::exists(folder.Path() / "95-Menu.log"));
    }
  }
}

class DebugInfoTest : public EngineTest {};

TEST_F(DebugInfoTest, EachSceneStartWritesItsOwnLogFile) {
  OpenScene("Start");
  ASSERT_TRUE(RunUntil([] { return CurrentSceneName() == "Menu"; }, 1));
  LogInfo("Something worth keeping");
  Frames(2);
  // Starting the scene a second time must open a further file, not continue the one that holds the
  // message.
  OpenScene("Start");
  Frames(1);

  std::vector<fs::path> logs;
  for (const auto& entry : fs::directory_iterator(DataFolder() / "Logs")) logs.push_back(entry.path());
  ASSERT_GE(logs.size(), 2u);
  // Directory entries come in no particular order, so the menu's log is found by the end of its
  // name.
  const auto menuLog = std::ranges::find_if(
      logs, [](const fs::path& path) { return path.filename().string().ends_with("-Menu.log"); });
  ASSERT_NE(menuLog, logs.end());
  const std::string text = ReadFile(*menuLog);
  // The match starts at the space after the time stamp, since the time itself differs from run to
  // run.
  EXPECT_THAT(text, HasSubstr(" [LOG] Something worth keeping\n"));
}

TEST_F(DebugInfoTest, TheReportListsTheSystemAndTheModsAndCanBeShown) {
  EXPECT_THAT(ExportGameDebugInfoBehaviour::GetDebugInfoString(),
              AllOf(HasSubstr("## Ragmire [v1.26.6] ["), HasSubstr(" - **Memory**: "),
                    EndsWith("## All loaded mods\n\n\n")));

  // No version is set, so the "v1.0" in the expected text is the default. The inactive and the
  // malfunctioning state each add a line of their own.
  auto mod = std::make_shared<ModMetaData>();
  mod->Name = "Tanks";
  mod->Author = "Ann";
  mod->GameVersion = "1.26.5";
  mod->Active = false;
  mod->HasErrors = true;
  ModLoader::LoadedMods().push_back(mod);
  EXPECT_THAT(
      ExportGameDebugInfoBehaviour::GetDebugInfoString(),
      EndsWith("## All loaded mods\n\n\tAnn-Tanks-local v1.0 for game v1.26.5\n\t\tCurrently inactive\n"
               "\t\tMalfunctioning\n\n\n"));
  // The list of mods is shared by the whole program. The check above is an EXPECT, so this line is
  // reached even if it fails and the mod does not leak into what follows.
  ModLoader::LoadedMods().clear();

  OpenScene("Start");
  ASSERT_TRUE(RunUntil([] { return CurrentSceneName() == "Menu"; }, 1));
  Click("About");
  Click("Export debug report");
  Frames(2);
  const fs::path report = DataFolder() / "exported game debug info.md";
  EXPECT_THAT(ReadFile(report), HasSubstr("## System info"));
  EXPECT_TRUE(std::ranges::any_of(ui::VisibleWidgets(), [&](const auto& widget) {
    return widget.text.find(report.string()) != std::string::npos;  // the title gives the whole path
  }));
  // The dialog stays open after both buttons: the first opens the folder, the second the report
  // itself, and only "Okay" closes it.
  Click("Show in Explorer");
  Click("Open file");
  Frames(2);
  EXPECT_THAT(OpenedLinks(), testing::ElementsAre(DataFolder().string(), report.string()));
  Click("Okay");
  Frames(2);
  EXPECT_FALSE(DialogBox::IsAnyDialogboxOpen());
}

}  // namespace
}  // namespace game
