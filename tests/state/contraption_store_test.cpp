/*
 * Saves spawned items as contraptions and checks the files, pictures, notices and dialogs that
 * result, then loads them again. Most tests go through the save dialog as a player would, with
 * Save, and read the outcome with Saved and SavedItem, which go back to the disk through
 * ContraptionSerialiser. Others write broken or older files between the two, or cut the writing
 * short. The rule behind many of the tests is that a failed save leaves an earlier one loadable.
 */
#include <gmock/gmock.h>

#include <set>

#include "core/physical/physical_behaviour.h"
#include "engine/platform/files.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/interface.h"
#include "frontend/stats/local_stats.h"
#include "interaction/catalog/catalog_behaviour.h"
#include "interaction/catalog/spawnable_asset.h"
#include "interaction/context_menu/save_dialog.h"
#include "interaction/dialogs/dialog_box.h"
#include "interaction/tools/tools_test.h"
#include "state/contraptions/contraption_outline.h"
#include "state/contraptions/contraption_save_point.h"
#include "state/contraptions/contraption_serialiser.h"
#include "state/contraptions/contraption_sprite_storage.h"
#include "state/object_state_converter.h"
#include "state/serialisation_helpers.h"
#include "state/undo.h"

namespace game {
namespace {

namespace fs = std::filesystem;
using testing::ElementsAre;
using testing::HasSubstr;

class ContraptionStoreTest : public ToolsTest {
 protected:
  // File(".json") is Contraptions/Cart/Cart.json and File("2.json") is Cart2.json in the same
  // folder; File("") serves to reach the folder through parent_path().
  fs::path File(std::string_view extension, std::string_view name = "Cart") {
    return DataFolder() / fmt::format("Contraptions/{0}/{0}{1}", name, extension);
  }
  Ref<GameObject> Put(std::string_view item, Vec2 position = {2, 0.6f}) {
    const Ref<GameObject> root = SpawnItem(item, position);
    Frames(2);
    return root;
  }
  // When the catalog already lists a contraption of this name, the dialog asks first and nothing
  // is replaced until the caller clicks "Continue".
  void Save(Ref<GameObject> object, std::string_view name = "Cart") {
    OpenSaveDialog({object}, object->Position());
    Frames(2);
    TypeText(name);
    Click("Save");
    Frames(2);
  }
  // Takes the first contraption listed, so it suits tests that keep just one; with none listed,
  // at(0) throws and the test fails.
  static ContraptionMetaData Saved() { return *ContraptionSerialiser::GetAllContraptions().at(0); }
  static std::string SavedItem() {
    return ContraptionSerialiser::LoadContraption(Saved()).ObjectStates.at(0).SpawnableAssetName;
  }
};

TEST_F(ContraptionStoreTest, ASaveIsFourFilesAndATileThatPlacesItAgain) {
  const Ref<GameObject> crate = Put("Crate");
  RunFor(1);
  // Counted before the save, so that a copy left behind by taking the picture would show as an
  // extra body.
  const size_t bodies = Global::main->PhysicalObjectsInWorld.size();
  Save(crate);
  EXPECT_THAT(Notifications(), ElementsAre("<b>Cart</b> saved succesfully"));
  EXPECT_EQ(Global::main->PhysicalObjectsInWorld.size(), bodies);
  EXPECT_EQ(NonSteamStatManager::Stats().GetStat("CONTRAPTIONS_SAVED"), 1);
  EXPECT_EQ(
      ReadFile(File(".json")),
      R"({"Name":"Cart","DisplayName":"Cart","Version":"1.26.6","PublishedFileID":0,"CreatorUGCIdentity":null,)"
      R"("PathToMetadata":null,"RequiredMods":[],"IsCurrentVersion":true,"IsWorkshopItem":false,"RequiresMods":false})");
  // A UTF-8 byte order mark comes first, in a literal of its own because a hex escape takes in
  // every hex digit after it, and "\xBF1" would swallow the 1. The outline is centred on 0 0 since
  // Save passes the crate's own position as the origin.
  EXPECT_EQ(ReadFile(File(".outline")),
            "\xEF\xBB\xBF"
            "1.26.6\n0 0 0.91 0.91 0\n");
  const Pixmap picture = Pixmap::Decode(ReadFile(File(".png"))).value();
  EXPECT_EQ(picture.width, 512);
  EXPECT_GT(picture.At(240, 240).r, picture.At(240, 240).b + 20) << "wood";
  int white = 0;
  for (int y = 150; y < 360; ++y)
    for (int x = 150; x < 360; ++x) {
      // Counts nearly white pixels in the middle 210 by 210 of the picture.
      const auto pixel = picture.At(x, y);
      white += pixel.r > 220 && pixel.g > 220 && pixel.b > 220;
    }
  EXPECT_EQ(white, 0) << "the puff of its arrival";

  Click("Local page");
  Click("Cart tile");
  PointAt({4, 5});
  TapAction("spawnRight");
  EXPECT_EQ(Global::main->PhysicalObjectsInWorld.back()->object->Name(), "Crate");
  EXPECT_EQ(Global::main->PhysicalObjectsInWorld.size(), bodies + 1);
}

TEST_F(ContraptionStoreTest, OverwritingAndRemovingAskFirst) {
  Save(Put("Crate"));
  const Asset<Sprite> firstPicture = ContraptionSpriteStorage::GetFor(Saved());
  // The creator is written by hand here so that the overwriting save has something to carry over.
  WriteFile(File(".json"), R"({"Name": "Cart", "CreatorUGCIdentity": "Ann"})");
  Save(Put("Barrel", {4, 0.6f}));
  EXPECT_EQ(SavedItem(), "Crate");
  Click("Continue");
  EXPECT_EQ(SavedItem(), "Barrel");
  EXPECT_EQ(Saved().CreatorUGCIdentity, "Ann");
  // The storage had already handed out a picture for this contraption, so it must not go on giving
  // the old one after the overwrite.
  EXPECT_NE(ContraptionSpriteStorage::GetFor(Saved()), firstPicture);
  // A file that the catalog cannot list still gives its creator to the save that replaces it.
  WriteFile(File(".json"), R"({"Name": 5, "CreatorUGCIdentity": "Bea"})");
  // No "Continue" is needed this time: the catalog cannot list the file with the name 5, so there
  // is nothing to ask about.
  Save(Put("Crate", {6, 0.6f}));
  EXPECT_EQ(Saved().CreatorUGCIdentity, "Bea");

  Click("Local page");
  for (const char* answer : {"No", "Yes"}) {
    // On the second round this shows that "No" removed nothing.
    EXPECT_TRUE(fs::exists(File(".dolm")));
    Click("Remove");
    Frames(2);
    Click(answer);
    Frames(2);
  }
  // The folder itself remains, as is_empty throws for a path that does not exist.
  EXPECT_TRUE(fs::is_empty(File("").parent_path()));
}

TEST_F(ContraptionStoreTest, ASaveThatFailsSaysSoAndKeepsTheOldOne) {
  const Ref<GameObject> crate = Put("Crate");
  Save(crate, "../up");
  EXPECT_THAT(Notifications(), ElementsAre("\"../up\" contains invalid characters"));
  Save(crate);
  // Reading the notifications also clears them, so this drops the notice of the good save before
  // the next check.
  Notifications();

  // Make gives a bare block that comes from no catalog item, so the save finds nothing it can
  // store.
  Save(Make("Block", {4, 0.5f})->object);
  Click("Continue");
  ExpectLoggedError("nothing to save");
  EXPECT_THAT(Notifications(), ElementsAre("<b>Cart</b> saved with errors"));
  EXPECT_EQ(SavedItem(), "Crate");

  WriteFile(File(".json"), "{broken");
  fs::remove(File(".outline"));
  // A folder in the place of the outline makes writing that file fail. SavedItem can still read
  // the crate afterwards only if the broken .json was replaced all the same.
  fs::create_directory(File(".outline"));
  Save(crate);
  ExpectLoggedError(".outline");
  EXPECT_THAT(Notifications(), ElementsAre("<b>Cart</b> saved with errors"));
  EXPECT_EQ(SavedItem(), "Crate");
}

TEST_F(ContraptionStoreTest, AKilledOrFullSaveLeavesTheLastOneLoadable) {
  const Ref<GameObject> crate = Put("Crate"), barrel = Put("Barrel", {4, 0.6f});
  ContraptionSavePoint& savePoint = *ContraptionSavePoint::Main;
  // Drives the save point directly, without the dialog and its question about overwriting. Taking
  // the log at the end clears it, so the warnings checked below come from reading the files back.
  const auto save = [&](std::string_view name, Ref<GameObject> object) {
    savePoint.ObjectsToSave = {object};
    savePoint.NewOrigin = object->Position();
    savePoint.NameToSave = name;
    savePoint.DoSave();
    TakeLog();
  };
  // The bytes that a whole save writes, and where each of its files ends.
  save("Probe", barrel);
  // Running totals in the order the files are listed: sizes of 300, 50, 20 and 10 would give 0,
  // 300, 350, 370 and 380.
  std::vector<size_t> ends{0};
  for (std::string_view extension : {".png", ".dolm", ".json", ".outline"})
    ends.push_back(ends.back() + fs::file_size(File(extension, "Probe")));
  std::vector<size_t> budgets;
  // Five ends with three budgets each, and 19 twentieths of the whole, make 34 budgets, or 68
  // rounds over both kinds of failure.
  for (size_t end : ends) budgets.insert(budgets.end(), {end, end + 1, end + 100});
  for (size_t step = 1; step < 20; ++step) budgets.push_back(ends.back() * step / 20);

  std::set<std::string> outcomes;
  for (const bool killed : {true, false}) {
    for (const size_t budget : budgets) {
      SCOPED_TRACE(fmt::format("{} after {} bytes", killed ? "killed" : "a full disk", budget));
      // A whole crate is saved before each fault, so every round starts from the same good state
      // whatever the last one left.
      save("Cart", crate);
      Service<WriteFaults>() = {budget, killed};
      save("Cart", barrel);
      // The fault has to be lifted before the next round's crate is written.
      Service<WriteFaults>() = {};
      std::vector<ContraptionMetaData> carts;
      for (const auto& contraption : ContraptionSerialiser::GetAllContraptions())
        if (contraption->Name == "Cart") carts.push_back(*contraption);
      // Exactly one Cart must be listed: an interrupted save may neither lose it nor leave a
      // second. The probe is listed too, hence the choice by name.
      ASSERT_EQ(carts.size(), 1u);
      const auto states = ContraptionSerialiser::LoadContraption(carts[0]).ObjectStates;
      ASSERT_EQ(states.size(), 1u);
      outcomes.insert(states[0].SpawnableAssetName);
      EXPECT_NE(ContraptionSerialiser::LoadThumbnail(carts[0]),
                Load<Texture>("Textures/ErrorWhileLoadingThumbnail"));
      EXPECT_EQ(ContraptionOutlineSerialiser::LoadOutline(carts[0].PathToOutlineFile).value().size(), 1u);
      EXPECT_THAT(TakeLog().warnings, testing::IsEmpty());
    }
  }
  // Each round has to give one item or the other in full. Both must occur, or the budgets would
  // have missed one side of the switch; the set sorts them by name.
  EXPECT_THAT(outcomes, ElementsAre("Barrel", "Crate"));
}

TEST_F(ContraptionStoreTest, FilesFromStrangersAreSkippedOrReported) {
  Save(Put("Crate"));
  for (const char* text :
       {R"({"Name": "../../config"})", R"({"Name": "/etc/x"})", R"({"Name": 5})", "[]", ""}) {
    // The bad file lies beside the good Cart.json, which must still be the one contraption listed.
    WriteFile(File("2.json"), text);
    TakeLog();
    EXPECT_EQ(ContraptionSerialiser::GetAllContraptions().size(), 1u) << text;
    EXPECT_THAT(TakeLog().warnings, ElementsAre(HasSubstr("Invalid JSON file found")));
  }

  // The second picture is a valid PNG, but 3000 by 1, so decoding alone is not enough for a
  // thumbnail to be accepted.
  for (const std::string& picture : {std::string("no picture"), Pixmap(3000, 1).EncodePng()}) {
    WriteFile(File(".png"), picture);
    EXPECT_EQ(ContraptionSerialiser::LoadThumbnail(Saved()),
              Load<Texture>("Textures/ErrorWhileLoadingThumbnail"));
  }
  WriteFile(File(".dolm"), ReadFile(File(".dolm")).substr(0, 300));
  EXPECT_TRUE(ContraptionSerialiser::LoadContraption(Saved()).ObjectStates.empty());
  EXPECT_EQ(FindComponent<DialogBox>()->Title, "\"Cart\" is corrupted");
}

TEST_F(ContraptionStoreTest, AnOlderSaveWarnsAndIsMigrated) {
  Save(Put("Crate"));
  MigrationEvent rule;
  rule.ToSpawnInstead = Load<SpawnableAsset>("SpawnableAssets/Barrel");
  Load<SpawnableAsset>("SpawnableAssets/Crate")->MigrationEvents.push_back(rule);
  // The save has the current version, so the rule does not apply yet. "1.26.6 beta 2" counts as
  // older than 1.26.6, and the same data then loads as a barrel.
  EXPECT_EQ(SavedItem(), "Crate");
  WriteFile(File(".json"), R"({"Name": "Cart", "Version": "1.26.6 beta 2"})");
  Notifications();
  EXPECT_EQ(SavedItem(), "Barrel");
  EXPECT_THAT(Notifications(), ElementsAre("Game version mismatch. This might cause problems."));
}

TEST_F(ContraptionStoreTest, AThumbnailLeavesNoSubstituteAndNoUndoEntry) {
  const auto item = Load<SpawnableAsset>("SpawnableAssets/Crate");
  // Added to the prefab before the crate is spawned, so that the spawned copy carries it.
  item->Prefab->Root()->AddComponent<CannotShare>()->Substitute =
      Load<SpawnableAsset>("SpawnableAssets/Barrel");
  const Ref<GameObject> crate = Put("Crate");
  Save(crate);
  EXPECT_FALSE(FindObject("Barrel"));
  // One undo must remove the crate itself; an entry left by the thumbnail would be undone in its
  // place.
  TapAction("undo");
  EXPECT_FALSE(crate);
}

TEST_F(ContraptionStoreTest, APersonSavesInTheDetailView) {
  Click("Detail view");
  Save(Put("Human", {2, 2}));
  EXPECT_EQ(SavedItem(), "Human");
}

TEST_F(ContraptionStoreTest, ABuiltInJointBrokenBeforeACopyOrASaveStaysBroken) {
  // The helpers that keep them, and how many of each item's joints are left whole after one is broken.
  const auto whole = [](Ref<GameObject> root) {
    // A helper outlives its joint, so the broken ones are those whose reference has become empty.
    return std::ranges::count_if(root->GetComponentsInChildren<JointSerialisationHelper>(),
                                 [](Ref<JointSerialisationHelper> helper) { return bool(helper->Joint); });
  };
  std::vector<Ref<GameObject>> items;
  std::vector<long> left;
  float x = -5;
  for (const std::string_view name : {"Table", "Jet engine", "Simple plane"}) {
    // The places run -1.5, 2 and 8.5, with more room before the plane.
    const Ref<GameObject> item = Put(name, {x += name == "Simple plane" ? 6.5f : 3.5f, 1.5f});
    const auto helpers = item->GetComponentsInChildren<JointSerialisationHelper>();
    ASSERT_FALSE(helpers.empty()) << name;
    // With a break force of 0 the joint gives way under load, which takes the simulated time
    // below.
    helpers[0]->Joint->breakForce = 0;
    items.push_back(item);
  }
  RunFor(0.2f);
  left.reserve(items.size());
  for (const Ref<GameObject> item : items) left.push_back(whole(item));
  // One less than each item began with. Were nothing broken, the comparisons with the copies would
  // prove nothing.
  ASSERT_EQ(left, (std::vector<long>{1, 0, 2}))
      << "the table has two legs, the engine one joint, the plane three";

  const auto check = [&](const std::vector<Ref<GameObject>>& copies, std::string_view how) {
    SCOPED_TRACE(how);
    ASSERT_EQ(copies.size(), items.size());
    Frames(2);
    for (size_t i = 0; i < copies.size(); ++i) EXPECT_EQ(whole(copies[i]), left[i]) << copies[i]->Name();
  };
  // The inner call turns objects into states and the outer one turns states into new objects at
  // (0, 6), clear of the originals. Copies are matched to items by index, so the order has to be
  // kept.
  check(ObjectStateConverter::Convert(ObjectStateConverter::Convert(items, {}), {0, 6}), "copied");
  OpenSaveDialog(items, items.front()->Position());
  Frames(2);
  TypeText("Wreck");
  Click("Save");
  Frames(2);
  check(ObjectStateConverter::Convert(ContraptionSerialiser::LoadContraption(Saved()).ObjectStates, {0, 10}),
        "saved and loaded");
}

TEST_F(ContraptionStoreTest, AnOutlineLiesOverTheSpriteOfABodyThatIsNotCentredOnIt) {
  // The head of an axe is far from where it is held, which is the position of its body.
  const Ref<GameObject> axe = SpawnItem("Axe", {2, 3});
  axe->SetRotation(60);
  const Ref<PhysicalBehaviour> body = axe->GetComponent<PhysicalBehaviour>();
  const RotatedRectangle box =
      ContraptionOutlineSerialiser::GenerateOutline(std::span(&body, 1), {2, 0}).at(0);
  const Bounds sprite = axe->GetComponent<SpriteRenderer>()->WorldBounds();
  // Makes sure the case is a real one: if the sprite were centred on the body, an outline around
  // the body's position would pass too.
  ASSERT_GT(Distance((sprite.min + sprite.max) / 2.0f, axe->Position()), 0.3f);
  // A rectangle turned about its middle spans a box with the same middle.
  EXPECT_LT(Distance(box.Center + Vec2{2, 0}, (sprite.min + sprite.max) / 2.0f), 0.01f);
  float right = -kInfinity, top = -kInfinity;
  for (const Vec2 corner : {box.GetTopLeft(), box.GetTopRight(), box.GetBottomLeft(), box.GetBottomRight()}) {
    // The outline is relative to the origin (2, 0), so 2 is added to x and nothing to y.
    right = std::max(right, corner.x + 2);
    top = std::max(top, corner.y);
  }
  EXPECT_NEAR(right, sprite.max.x, 0.01f);
  EXPECT_NEAR(top, sprite.max.y, 0.01f);
}

}  // namespace
}  // namespace game
