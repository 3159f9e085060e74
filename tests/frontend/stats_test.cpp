/*
 * Covers the statistics kept on the player's own machine: how texts are encoded, how a stats file
 * is saved, loaded or refused, and how a value is shown. Stats() is one shared record, so a test
 * that wants to see what a file holds first clears it or gives it a different value.
 */
#include <gmock/gmock.h>

#include "engine/platform/files.h"
#include "engine/platform/log.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "frontend/stats/custom_string_formatter.h"
#include "frontend/stats/local_stats.h"
#include "frontend/stats/stat_components.h"
#include "frontend/stats/stat_manager.h"
#include "support/engine_test.h"

namespace game {
namespace {

using namespace engine;
using namespace std::string_literals;
using Local = NonSteamStatManager;
using testing::ElementsAre;
using StatsTest = EngineTest;

// The length plus one comes in groups of seven bits, lowest first, with the high bit set while
// more follow. That leaves 0 for no text and 1 for an empty one. 200 characters give 201, written
// as 0xC9 and 0x01.
TEST(StatsEncoding, TextsCarryTheirLengthPlusOne) {
  const std::pair<std::optional<std::string>, std::string> cases[] = {
      {std::nullopt, "\0"s},
      {"", "\1"},
      {"abc", "\4abc"},
      {std::string(200, 'x'), "\xC9\x01" + std::string(200, 'x')}};
  for (const auto& [text, encoded] : cases) {
    std::string bytes;
    CustomStringFormatter::WriteString(bytes, text);
    EXPECT_EQ(bytes, encoded);
    // ReadString moves the view past what it has read, so an empty rest means that it took exactly
    // the bytes written.
    std::string_view rest = bytes;
    EXPECT_EQ(CustomStringFormatter::ReadString(rest), text);
    EXPECT_TRUE(rest.empty());
  }
  // In turn: a length of six bytes, a length beyond 32 bits, a byte that is not valid in UTF-8,
  // four bytes promised but three present, and no length at all. Cut to 32 bits, the first two
  // would pass for an empty text.
  for (std::string_view bad : {"\x81\x80\x80\x80\x80\x01", "\x81\x80\x80\x80\x10", "\2\xff", "\5abc", ""}) {
    EXPECT_THROW(CustomStringFormatter::ReadString(bad), std::runtime_error);
  }
}

TEST_F(StatsTest, SurviveASaveAndALoad) {
  Local::LoadFromFile();
  Local::Stats().Increment(Local::BodyCount);
  Local::Stats().Increment(Local::BodyCount, 1.5f);
  // Reading a stat that does not exist yet creates it, and the entry is saved with the others.
  Local::Stats().GetStat(Local::WiresLaid);
  Local::SaveToFile();
  // Emptied so that the values checked below can only come from the file.
  Local::Stats() = {};

  Local::LoadFromFile(DataFolder() / "stats");
  EXPECT_EQ(Local::Stats().GetStat(Local::BodyCount), 2.5f);
  EXPECT_TRUE(Local::Stats().HasStat(Local::WiresLaid));
}

TEST_F(StatsTest, CorruptAndForeignFilesAreDeleted) {
  // Writes the file anew each time, as a refusal deletes it. The 7 in memory must outlast the
  // attempt, while the file was saved with 1.
  const auto expectRefused = [&](std::string_view bytes, const char* warning) {
    WriteFile(Local::DefaultPath(), bytes);
    Local::LoadFromFile();
    EXPECT_THAT(TakeLog().warnings, ElementsAre(warning));
    EXPECT_FALSE(std::filesystem::exists(Local::DefaultPath()));
    EXPECT_EQ(Local::Stats().GetStat("A"), 7);
  };
  Local::Stats().SetStat("A", 1);
  Local::SaveToFile();
  std::string bytes = ReadFile(Local::DefaultPath());
  Local::Stats().SetStat("A", 7);

  // Tries each shortened form, from an empty file to one that lacks just its last byte.
  for (size_t length = 0; length < bytes.size(); ++length) {
    expectRefused(bytes.substr(0, length), "Corrupt stats file. File will be deleted.");
  }
  bytes[1] = '?';
  expectRefused(bytes, "Attempted to load stats file from a different machine. File will be deleted.");
}

TEST_F(StatsTest, AFailedSaveIsLoggedAndDoesNotThrow) {
  Local::SaveToFile(DataFolder() / "missing/stats");
  ExpectLoggedError("Failed to save stats file");
}

TEST_F(StatsTest, AViewShowsTheRoundedValueEachTimeItAppears) {
  const auto row = CreateObject("Row");
  // Kept hidden while it is put together, so that the view first appears with its fields set.
  row->SetActive(false);
  const auto view = row->AddComponent<UIStatViewBehaviour>();
  view->StatID = "A";
  view->RoundToInt = true;
  view->IconImage = row->AddComponent<Image>();
  view->NameDisplay = CreateObject("Name", row)->AddComponent<Text>();
  view->ValueDisplay = CreateObject("Value", row)->AddComponent<Text>();
  // Halves go to the even neighbour, 2.5 to 2 and 3.5 to 4, and a large value is written without
  // an exponent.
  for (const auto& [value, shown] : {std::pair(2.5f, "2"), {3.5f, "4"}, {100'000.f, "100000"}}) {
    Local::Stats().SetStat("A", value);
    row->SetActive(true);
    Frames();
    EXPECT_EQ(view->ValueDisplay->GetText(), shown);
    row->SetActive(false);
  }
}

TEST_F(StatsTest, AnAchievementIsLoggedOnceInARun) {
  std::vector<std::string> lines;
  // Collects lines of every level, so the single line expected below also shows that the second
  // call logs nothing.
  const LogListener listener([&](LogLevel, std::string_view line) { lines.emplace_back(line); });
  StatManager::UnlockAchievement("CHEMIST");
  StatManager::UnlockAchievement("CHEMIST");
  EXPECT_THAT(lines, ElementsAre("Achievement unlocked: CHEMIST"));
}

}  // namespace
}  // namespace game
