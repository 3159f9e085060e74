/*
 * Follows unlocked items from memory to the file and back, then through the event that unlocks one
 * in play. An entry is a hash of the item's name joined with a key, so the file never shows names
 * and entries made with another key match nothing. The list in memory is static and outlives a
 * scene, which is why both fixtures empty it before and after a test.
 */
#include <algorithm>
#include <cctype>
#include <filesystem>
#include <string>

#include "core/utils/digests.h"
#include "engine/platform/files.h"
#include "state/serialise_instructions.h"
#include "support/engine_test.h"
#include "world/secrets/hidden_event.h"
#include "world/secrets/item_persistence.h"

namespace game {
namespace {

// Empties the shared list on both sides of a test, so that neither earlier entries nor its own
// leak into another.
class Unlocks : public EngineTest {
 protected:
  Unlocks() { ItemPersistence::CachedLines().clear(); }
  ~Unlocks() override { ItemPersistence::CachedLines().clear(); }
};

TEST_F(Unlocks, EntriesAreKeptOnceAndTheFileRoundTripsWithItsOwnFolder) {
  const std::filesystem::path file = ItemPersistence::FilePath();
  EXPECT_EQ(file.filename(), "persistence0");
  EXPECT_EQ(file.parent_path().filename(), "Ragmire_Data");
  // The folder must not exist yet, so that the write further down shows Serialise creating it.
  ASSERT_FALSE(std::filesystem::exists(file.parent_path()));

  EXPECT_FALSE(ItemPersistence::Has("Strange Thing"));
  ItemPersistence::Add("Strange Thing");
  ItemPersistence::Add("Strange Thing");
  ItemPersistence::Add("Other");
  ASSERT_EQ(ItemPersistence::CachedLines().size(), 2u);
  EXPECT_EQ(ItemPersistence::CachedLines()[0],
            Utils::GetMD5AsString("Strange Thing" + ItemPersistence::Key()));
  ItemPersistence::Serialise();
  // The file is a byte order mark, then one entry a line in the order they were added, with a line
  // feed after the last one too.
  EXPECT_EQ(engine::ReadFile(file), "\xEF\xBB\xBF" + ItemPersistence::CachedLines()[0] + "\n" +
                                        ItemPersistence::CachedLines()[1] + "\n");

  // With the memory emptied, only the file can supply the entries.
  ItemPersistence::CachedLines().clear();
  ItemPersistence::Deserialise();
  EXPECT_TRUE(ItemPersistence::Has("Strange Thing"));
  EXPECT_TRUE(ItemPersistence::Has("Other"));
  // The name's case counts because the name is hashed as given.
  EXPECT_FALSE(ItemPersistence::Has("strange thing"));
}

TEST_F(Unlocks, LowerCaseEntriesCountAndAnotherMachinesEntriesDoNot) {
  std::string lower = ItemPersistence::EntryOf("Strange Thing");
  // Takes an unsigned char because std::tolower is undefined for negative values, which a plain
  // char may hold.
  std::ranges::transform(lower, lower.begin(), [](unsigned char c) { return std::tolower(c); });
  // A well-formed entry for the same name, but hashed with a different key.
  const std::string foreign = Utils::GetMD5AsString("Other" + ItemPersistence::Key() + "-elsewhere");
  std::filesystem::create_directories(ItemPersistence::FilePath().parent_path());
  // Lines too short to be entries are not kept: a file of line breaks alone must not fill the memory.
  engine::WriteFile(ItemPersistence::FilePath(),
                    "\xEF\xBB\xBF" + lower + "\r\n\n\r\n" + lower.substr(1) + "\n" + foreign + "\r\n\n\n");

  ItemPersistence::Deserialise();
  EXPECT_TRUE(ItemPersistence::Has("Strange Thing"));
  EXPECT_FALSE(ItemPersistence::Has("Other"));
  ItemPersistence::Add("Other");
  ItemPersistence::Serialise();
  // Entries that were read go back unchanged and in their order, even the foreign one. The empty
  // lines and the entry one character short are gone, and line ends become plain line feeds.
  EXPECT_EQ(engine::ReadFile(ItemPersistence::FilePath()),
            "\xEF\xBB\xBF" + lower + "\n" + foreign + "\n" + ItemPersistence::EntryOf("Other") + "\n");

  // Without a file, what is in memory stays.
  std::filesystem::remove(ItemPersistence::FilePath());
  ItemPersistence::Deserialise();
  EXPECT_EQ(ItemPersistence::CachedLines().size(), 3u);
}

}  // namespace
}  // namespace game

namespace game {
namespace {

class HiddenEvent : public SandboxTest {
 protected:
  HiddenEvent() { ItemPersistence::CachedLines().clear(); }
  ~HiddenEvent() override { ItemPersistence::CachedLines().clear(); }
};

// The event's t is the share of its duration that has passed, so 0.25 of 0.5 seconds reads about
// 0.5; after 0.75 seconds it is over.
TEST_F(HiddenEvent, BuildsUpBurstsAndLeavesItsItemUnlocked) {
  SpawnItem("Lantern", {6, 1});  // one lantern from the catalog, to tell apart from the one left behind
  const Ref<ep> event = CreateObject("Event")->AddComponent<ep>();
  event->object->SetPosition({0, 2});
  event->ToSpawn = Load<SpawnableAsset>("SpawnableAssets/Lantern");
  event->duration = 0.5f;
  RunFor(0.25f);
  EXPECT_NEAR(event->t, 0.5f, 0.1f);
  EXPECT_TRUE(event->object->IsActive());
  RunFor(0.5f);
  EXPECT_FALSE(event->object->IsActive());
  EXPECT_TRUE(ItemPersistence::Has(event->ToSpawn->name));
  int lanterns = 0;
  for (const auto& instructions : FindComponents<SerialiseInstructions>())
    lanterns += instructions->OriginalSpawnableAsset == event->ToSpawn;
  // One lantern was spawned at the start and one was left behind by the event.
  EXPECT_EQ(lanterns, 2);
}

}  // namespace
}  // namespace game
