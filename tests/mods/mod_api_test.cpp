/*
 * Checks the interface that mods call by calling it straight from tests, with hand-made metadata
 * in place of a loaded mod. ModFixture points the host at a temporary working folder, and a
 * ModAPI::Context makes the metadata current for the calls that need it. The menu tests cover
 * refusals, private copies, picture caching and JSON paths; the sandbox tests cover registration,
 * lookup and events in a loaded map. Subscribers and catalog items are shared beyond a single
 * call, so tests that change them clear or restore them before they end.
 */
#include <gmock/gmock.h>

#include <map>

#include "bodies/limb/limb_behaviour.h"
#include "bodies/liquids/liquid.h"
#include "bodies/person/person_behaviour.h"
#include "core/global.h"
#include "core/physical/physical_behaviour.h"
#include "core/physical/physical_properties.h"
#include "core/pools/object_pool.h"
#include "engine/physics/collider.h"
#include "engine/platform/files.h"
#include "engine/platform/host.h"
#include "engine/reflect/describe.h"
#include "engine/render/pixmap.h"
#include "engine/render/sprite.h"
#include "engine/ui/text.h"
#include "frontend/settings/trigger_editor.h"
#include "interaction/catalog/catalog_behaviour.h"
#include "interaction/input/input_system.h"
#include "interaction/selection/selection_controller.h"
#include "interaction/tools/tool_behaviour.h"
#include "interaction/tools/tool_library.h"
#include "mods/mod_api.h"
#include "mods/mod_globals.h"
#include "mods/mod_json.h"
#include "mods/mod_meta_data.h"
#include "mods/mod_resource_cache.h"
#include "mods/modification.h"
#include "support/engine_test.h"
#include "weapons/ballistics/shot.h"

namespace game {

// A tool without behaviour of its own, registered below both as a tool and as a power. It is
// looked up by its bare type name, "PinchTool", without the namespace.
class PinchTool : public ToolBehaviour {};
COMPONENT(PinchTool) {}

namespace {

using testing::HasSubstr;

/// Everything logged while it exists, informational entries too.
class LogLines {
 public:
  // Matches part of a line, so a test need not know the whole wording.
  bool Has(std::string_view text) const {
    return std::ranges::any_of(lines, [&](const std::string& line) { return line.find(text) != line.npos; });
  }

 private:
  std::vector<std::string> lines;
  // Declared after `lines`, so it is constructed later and destroyed earlier: the vector that the
  // callback writes to exists for as long as the listener does. The callback holds `this`, so the
  // object must stay where it was made.
  LogListener listener{[this](LogLevel, std::string_view text) { lines.emplace_back(text); }};
};

/// A mod in a folder of its own under "Mods", in a working folder of the test's own.
class ModFixture {
 public:
  // The host's setting is saved before the body replaces it. The members are ready by then,
  // although they are declared at the end of the class.
  ModFixture() : outerWorkingFolder(host::Overridden().workingFolder) {
    host::Overridden().workingFolder = working.Path();
    std::filesystem::create_directories(Folder());
    mod->Name = "Pinch";
    mod->MetaLocation = Folder().string();
  }
  // Runs before the members are destroyed, so the host stops pointing at the temporary folder
  // before that folder goes.
  ~ModFixture() { host::Overridden().workingFolder = outerWorkingFolder; }

  std::filesystem::path Folder() const { return working.Path() / "Mods" / "Pinch"; }
  // Writes a PNG of one flat colour; the tests depend on its size and on its being readable, not
  // on what it shows.
  void WritePicture(std::string_view name, int width, int height) const {
    WriteFile(Folder() / name, Pixmap(width, height, {200, 40, 40, 255}).EncodePng());
  }

  // Empty if the host had no override, and that emptiness is put back too.
  std::optional<std::filesystem::path> outerWorkingFolder;
  TemporaryFolder working;
  std::shared_ptr<ModMetaData> mod = std::make_shared<ModMetaData>();
};

// The order of the bases matters: EngineTest is constructed first and destroyed last. The working
// folder is replaced in ModFixture's constructor, so it is in place before SetUp runs and stays so
// until after TearDown.
class ModAPIMenuTest : public EngineTest, public ModFixture {};
class ModAPITest : public SandboxTest, public ModFixture {};

// A context lasts as long as its scope. Outside one, Metadata, the two loaders and Register throw
// a logic_error, with a message that tells the mod's author when the call is allowed.
TEST_F(ModAPIMenuTest, TheModOfTheMomentIsKnownOnlyWithinItsCall) {
  EXPECT_THAT([] { ModAPI::Metadata(); },
              testing::ThrowsMessage<std::logic_error>(HasSubstr("Metadata can only be retrieved")));
  {
    const ModAPI::Context context(mod);
    EXPECT_EQ(ModAPI::Metadata(), mod);
    const auto other = std::make_shared<ModMetaData>();
    {
      // Contexts nest like a stack: the inner one hides `mod`, and the end of its scope brings
      // `mod` back instead of leaving none.
      const ModAPI::Context inner(other);
      EXPECT_EQ(ModAPI::Metadata(), other);
    }
    EXPECT_EQ(ModAPI::Metadata(), mod);
  }
  EXPECT_FALSE(ModAPI::metaDataIsValid);
  EXPECT_THAT(
      [] { ModAPI::LoadSprite("thumb.png"); },
      testing::ThrowsMessage<std::logic_error>(HasSubstr("LoadSprite must be called in the AfterSpawn")));
  EXPECT_THAT(
      [] { ModAPI::LoadTexture("thumb.png"); },
      testing::ThrowsMessage<std::logic_error>(HasSubstr("LoadTexture must be called in the AfterSpawn")));
  EXPECT_THAT(
      [&] { ModAPI::Register(Modification{.NameOverride = "Pinched crate"}); },
      testing::ThrowsMessage<std::logic_error>(HasSubstr("Item modifications can only be registered")));
}

// Covers the three ways a subscriber can end or fail: its owner is destroyed, it throws, or the
// events are cleared.
TEST_F(ModAPIMenuTest, EventsCallTheirSubscribersInOrderAndLetTheirFailuresThrough) {
  std::vector<std::string> heard;
  const Ref<GameObject> owner = CreateObject("Listener");
  ModAPI::OnItemActivated().Add(nullptr, [&](Ref<Entity> sender, Ref<PhysicalBehaviour>) {
    heard.push_back(sender.As<GameObject>()->Name());
  });
  // A subscriber may leave out the event's arguments. This one belongs to `owner`, while the null
  // owner above ties its subscriber to no object.
  ModAPI::OnItemActivated().Add(owner, [&] { heard.push_back("owned"); });
  ModAPI::InvokeItemActivated(owner, nullptr);
  EXPECT_THAT(heard, testing::ElementsAre("Listener", "owned"));

  // The owned subscriber goes with its object, so the next call is heard once, by the unowned one.
  // The frame lets the destruction take effect.
  Destroy(owner);
  Frames();
  heard.clear();
  ModAPI::InvokeItemActivated(CreateObject("Sender"), nullptr);
  EXPECT_THAT(heard, testing::ElementsAre("Sender"));

  // The exception reaches whoever raised the event; it is not swallowed on the way.
  ModAPI::OnDeath().Add(nullptr, [](Ref<PersonBehaviour>) { throw std::runtime_error("mod fault"); });
  EXPECT_THROW(ModAPI::InvokeDeath(nullptr, nullptr), std::runtime_error);

  ModAPI::ClearEvents();
  // These two calls would fail if a subscriber were left: the first would use the null sender, the
  // second would throw. The single entry still in `heard` is "Sender" from before.
  ModAPI::InvokeItemActivated(nullptr, nullptr);
  ModAPI::InvokeDeath(nullptr, nullptr);
  EXPECT_EQ(heard.size(), 1u);
}

TEST_F(ModAPIMenuTest, CartridgesAndMaterialProfilesAreCopiesOfTheirOwn) {
  // The longer name leads to the cartridge named "30-06". Two lookups give two objects, and
  // neither is the loaded asset, so a mod can change what it gets without changing the game's own
  // or another caller's.
  const auto springfield = ModAPI::FindCartridge("30-06 Springfield");
  ASSERT_TRUE(springfield);
  EXPECT_EQ(springfield->name, "30-06");
  EXPECT_NE(springfield, ModAPI::FindCartridge("30-06"));
  EXPECT_NE(springfield.Get(), Load<Cartridge>("Calibers/30-06").Get());
  EXPECT_FALSE(ModAPI::FindCartridge("Pea"));

  const auto metal = ModAPI::FindPhysicalProperties("Metal");
  ASSERT_TRUE(metal);
  EXPECT_NE(metal.Get(), Load<PhysicalProperties>("PhysicalProperties/Metal").Get());
  // An unknown name gives null here, as it does for cartridges, and not an exception.
  EXPECT_FALSE(ModAPI::FindPhysicalProperties("Cheese"));
}

TEST_F(ModAPIMenuTest, PicturesComeFromTheModsFolderOncePerSandbox) {
  WritePicture("thumb.png", 8, 4);
  const ModAPI::Context context(mod);
  // The 2 gives 70 pixels per unit, twice the 35 at which the 35 by 70 picture of the slab test
  // measures 1 by 2. The `true` selects point filtering; the `false` for the texture below selects
  // bilinear.
  const auto sprite = ModAPI::LoadSprite("thumb.png", 2, true);
  ASSERT_TRUE(sprite);
  EXPECT_EQ(sprite->pixelsPerUnit, 70);
  EXPECT_EQ(sprite->texture->filter, FilterMode::Point);
  // The first load wins, whatever a later call asks for.
  EXPECT_EQ(ModAPI::LoadSprite("thumb.png", 1, false), sprite);
  // The sprite already made a texture from this file, yet a separate one comes back with its own
  // filter: sprites and textures are cached apart.
  const auto texture = ModAPI::LoadTexture("thumb.png", false);
  ASSERT_TRUE(texture);
  EXPECT_NE(texture, sprite->texture);
  EXPECT_EQ(texture->filter, FilterMode::Bilinear);

  // A missing file and an unreadable one fail differently: the first logs an error and gives null,
  // the second throws.
  EXPECT_FALSE(ModAPI::LoadSprite("missing.png"));
  ExpectLoggedError("Pinch: Failed to load sprite at \"missing.png\"");
  WriteFile(Folder() / "broken.png", "not a picture");
  EXPECT_THAT([] { ModAPI::LoadTexture("broken.png"); },
              testing::ThrowsMessage<std::runtime_error>(HasSubstr("cannot be loaded as a PNG")));

  // Once the cache is emptied, the same name is read again and gives a new sprite.
  ModResourceCache::Clean();
  EXPECT_NE(ModAPI::LoadSprite("thumb.png"), sprite);
}

// An entry is found by path and class together, so one path can hold a sprite and a texture side
// by side.
TEST(ModResourceCacheTest, KeepsEachFileOncePerClassUntilCleaned) {
  const auto texture = MakeAsset<Texture>(Pixmap(1, 1));
  const auto sprite = MakeAsset<Sprite>(texture);
  ModResourceCache::Cache("a.png", sprite);
  EXPECT_FALSE(ModResourceCache::TryGet<Texture>("a.png"));
  EXPECT_EQ(ModResourceCache::TryGet<Sprite>("a.png"), sprite);
  // A second entry for the same path and class is refused, even if it is the same object. The
  // texture that follows is accepted, because its class differs.
  EXPECT_THROW(ModResourceCache::Cache("a.png", sprite), std::invalid_argument);
  ModResourceCache::Cache("a.png", texture);
  ModResourceCache::Remove<Sprite>("a.png");
  EXPECT_FALSE(ModResourceCache::TryGet<Sprite>("a.png"));
  ModResourceCache::Clean();
  EXPECT_FALSE(ModResourceCache::TryGet<Texture>("a.png"));
}

// Mixes plain values, containers and the engine's own vector and colour, so that one round trip
// covers them together. The defaulted comparison looks at each member.
struct Tally {
  std::string Name;
  int Count = 0;
  std::vector<float> Readings;
  std::map<std::string, int> ByKind;
  Vec2 Where;
  Color Tint;
  bool operator==(const Tally&) const = default;
};
// A new field has to be named here too. One left out would not be written, would read back as its
// default and would make the comparison in the test fail.
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE(Tally, Name, Count, Readings, ByKind, Where, Tint)

TEST_F(ModAPIMenuTest, JsonFilesStayInsideTheModsFolderAndReadBackWhatWasWritten) {
  // The fractions are sums of powers of two, which a float holds exactly, so the values can be
  // compared for equality after passing through text.
  const Tally tally{
      "Pinch", 3, {0.5f, -2}, {{"crate", 2}, {"brick", 1}}, {1.5f, -4}, {0.25f, 0.5f, 1, 0.75f}};
  ModAPI::SerialiseJSON(tally, "Pinch/tally.json");
  EXPECT_EQ(ModAPI::DeserialiseJSON<Tally>("Pinch/tally.json"), tally);
  EXPECT_THAT(ReadFile(Folder() / "tally.json"), HasSubstr("\n  \"Count\": 3"));
  // Paths start at "Mods" and not at the mod's own folder, which is why the file above needed
  // "Pinch/" in front. A bare list works as the top level as well as an object does.
  ModAPI::SerialiseJSON(std::vector{1, 2}, "top.json");
  EXPECT_EQ(ModAPI::DeserialiseJSON<std::vector<int>>("top.json"), std::vector({1, 2}));
  ModAPI::DeleteJSON("Pinch/tally.json");
  EXPECT_FALSE(std::filesystem::exists(Folder() / "tally.json"));
  // Deleting a file that is already gone is quiet.
  ModAPI::DeleteJSON("Pinch/tally.json");

  const std::filesystem::path mods = working.Path() / "Mods";
  // Pairs a path with the place it resolves to, which the message must name.
  // "Pinch/../../escape.json" climbs out of Pinch and then out of Mods, ending beside it. An
  // absolute path replaces the starting folder. Mods2 and ModsOther begin with the same letters as
  // Mods, so comparing the paths as plain text prefixes would wrongly let them in.
  for (const auto& [path, resolved] : std::vector<std::pair<std::string, std::filesystem::path>>{
           {"../escape.json", working.Path() / "escape.json"},
           {"Pinch/../../escape.json", working.Path() / "escape.json"},
           {"/etc/passwd.json", "/etc/passwd.json"},
           {"../Mods2/x.json", working.Path() / "Mods2/x.json"},
           {(working.Path() / "ModsOther/x.json").string(), working.Path() / "ModsOther/x.json"},
       }) {
    SCOPED_TRACE(path);
    EXPECT_THAT([&path = path] { ModAPI::SerialiseJSON(1, path); },
                testing::ThrowsMessage<std::invalid_argument>("given path '" + resolved.string() +
                                                              "' is not inside the game mod directory"));
  }
  // Both faults are present, and the extension is the one reported, so it is checked before the
  // object. With the extension right, the null object is what is refused.
  EXPECT_THAT([] { ModAPI::SerialiseJSON(std::shared_ptr<Tally>(), "x.txt"); },
              testing::ThrowsMessage<std::invalid_argument>("path argument has to end with .json"));
  EXPECT_THAT([] { ModAPI::SerialiseJSON(std::shared_ptr<Tally>(), "x.json"); },
              testing::ThrowsMessage<std::invalid_argument>("obj cannot be null"));
  EXPECT_THROW(ModAPI::DeserialiseJSON<Tally>("Pinch/missing.JSON"), std::invalid_argument);
}

// Without a map there is no catalog or tool library to join. Tools, powers and categories log an
// error and return, whereas a liquid throws.
TEST_F(ModAPIMenuTest, RegisteringForAMapBeforeOneIsLoadedIsRefused) {
  const LogLines log;
  ModAPI::RegisterTool<PinchTool>("Pinch", "Pinches", nullptr);
  ModAPI::RegisterPower<PinchTool>("Pinch power", "", nullptr);
  ExpectLoggedError("You can't register custom tools/powers before a map is loaded");
  ModAPI::RegisterCategory("Pinched", "", nullptr);
  ExpectLoggedError("You can't register custom categories before a map is loaded");
  // Checks that the refused calls went no further: no line claims success and no type was
  // remembered for later.
  EXPECT_FALSE(log.Has("registered as tool") || log.Has("registered as power"));
  EXPECT_TRUE(ToolLibrary::ModdedTypes().empty());
  EXPECT_THAT(
      [] { ModAPI::RegisterLiquid("PINCH", std::make_shared<Liquid>()); },
      testing::ThrowsMessage<std::logic_error>("You can only register a liquid after or during map load."));
  ModAPI::KeepExtraObjects();
  EXPECT_TRUE(CatalogBehaviour::ShouldRemoveToRemoveWhenModded);
}

// What a mod registers belongs to the loaded map, so it must be registered anew in the next one.
TEST_F(ModAPITest, ToolsPagesAndLiquidsJoinTheLoadedMap) {
  OpenScene("Menu");
  Frames(2);
  OpenScene("Sandbox");
  Frames(2);
  const LogLines log;
  ModAPI::RegisterTool<PinchTool>("Pinch", "Pinches", nullptr, "");
  ModAPI::RegisterPower<PinchTool>("Pinch power", "", nullptr);
  EXPECT_TRUE(log.Has("PinchTool registered as tool"));
  EXPECT_TRUE(log.Has("PinchTool registered as power"));
  EXPECT_EQ(ToolLibrary::Instance->Tools.back().Type, "PinchTool");
  EXPECT_EQ(ToolLibrary::Instance->Powers.back().Name, "Pinch power");

  ModAPI::RegisterCategory("Pinched", "Things that were pinched", nullptr);
  // The repeated name is logged and dropped; the page from the first call is the one that stays.
  ModAPI::RegisterCategory("Pinched", "", nullptr);
  ExpectLoggedError("You can't regiser custom categories with the same name");
  ASSERT_EQ(CatalogBehaviour::Main->ModdedCatalog.size(), 1u);
  EXPECT_EQ(ModAPI::FindCategory("Pinched"), CatalogBehaviour::Main->ModdedCatalog[0]);
  // The same lookup finds the game's own pages, and upper and lower case matter.
  EXPECT_EQ(ModAPI::FindCategory("Melee")->name, "Melee");
  EXPECT_FALSE(ModAPI::FindCategory("melee"));

  const auto pinch = std::make_shared<Liquid>(Color{1, 0, 1});
  ModAPI::RegisterLiquid("PINCH", pinch);
  // The registered object itself is kept, not a copy, so the mod can go on using its pointer.
  EXPECT_EQ(Liquid::Find("PINCH"), pinch.get());

  // A new map starts without them, and the mod may register them again.
  OpenScene("Sandbox");
  Frames(2);
  EXPECT_FALSE(Liquid::Find("PINCH"));
  EXPECT_TRUE(CatalogBehaviour::Main->ModdedCatalog.empty());
  // Would be refused as a duplicate if the old map's pages were still counted.
  ModAPI::RegisterCategory("Pinched", "", nullptr);
  EXPECT_EQ(CatalogBehaviour::Main->ModdedCatalog.size(), 1u);
}

// Edits the Crate item in place. That item is found again after a change of scene, so the rules
// and the former name are taken off before the test ends.
TEST_F(ModAPITest, AnItemIsFoundByItsFormerNameOnlyThroughTheCatalogAndMigratesForOldMods) {
  const auto crate = ModAPI::FindSpawnable("Crate");
  ASSERT_TRUE(crate);
  const auto brick = ModAPI::FindSpawnable("Brick");
  const auto item = ModAPI::FindSpawnable("Crate");
  // Two rules, the first left blank, to show that the search goes on to the second.
  item->MigrationEvents = {{}, MigrationEvent()};
  item->MigrationEvents[1].Version = "1.0.0";
  item->MigrationEvents[1].VersionCondition = MigrationEvent::Condition::NewerThan;
  item->MigrationEvents[1].ToSpawnInstead = brick;
  // The rule takes mods newer than 1.0.0, and 0.9.0 is not, so the crate stays a crate.
  mod->GameVersion = "0.9.0";
  {
    const ModAPI::Context context(mod);
    EXPECT_EQ(ModAPI::FindSpawnable("Crate"), crate) << "made for a version that the rule does not take";
  }
  // Now the rule takes mods older than 1.0.0, and 0.1.0 is, so the brick is given in its place.
  mod->GameVersion = "0.1.0";
  item->MigrationEvents[1].VersionCondition = MigrationEvent::Condition::OlderThan;
  {
    const ModAPI::Context context(mod);
    EXPECT_EQ(ModAPI::FindSpawnable("Crate"), brick);
  }
  // The rule still stands, but with no context there is no mod whose version it could be compared
  // with.
  EXPECT_EQ(ModAPI::FindSpawnable("Crate"), crate);
  item->MigrationEvents.clear();

  EXPECT_FALSE(ModAPI::FindSpawnable("No such thing"));
  item->HasPriorName = true;
  item->PriorName = "Wooden box";
  // The former name was set after the catalog had been filled, so it is filled again to take the
  // name in.
  CatalogBehaviour::Main->Populate();
  EXPECT_EQ(ModAPI::FindSpawnable("Wooden box"), crate);
  OpenScene("Menu");
  Frames(2);
  // In the menu the former name leads nowhere, while the present one still finds the item.
  EXPECT_FALSE(ModAPI::FindSpawnable("Wooden box"));
  EXPECT_EQ(ModAPI::FindSpawnable("Crate"), crate);
  item->HasPriorName = false;
  item->PriorName.clear();
}

TEST_F(ModAPITest, AModsInputIsBoundAtOnceAndListedInTheKeyEditor) {
  const LogLines log;
  ModAPI::RegisterInput("Pinch", "pinch", Key::P);
  // The action name decides what counts as a duplicate, not the label shown to the player. The
  // first registration keeps its key, so "pinch" stays on P and O is not used.
  ModAPI::RegisterInput("Pinch again", "pinch", Key::O);
  EXPECT_TRUE(log.Has("Registered input for Pinch:pinch"));
  EXPECT_TRUE(log.Has("Could not register input for Pinch again:pinch, it is a duplicate"));
  ASSERT_EQ(ModAPI::ModdedControlInputEntries().size(), 1u);
  EXPECT_EQ(InputSystem::Actions().at("pinch")->Key, Key::P);
  // Bound in the game's scenes only.
  EXPECT_EQ(ModAPI::ModdedControlInputEntries()[0].Universe, ActionUniverse::Game);

  TapKey(Key::F1);
  Frames(2);
  // Inactive rows are searched too, so the row is found even if its part of the editor is not on
  // show.
  const auto rows = FindComponents<TriggerEditorBehaviour>(Search::IncludeInactive);
  const auto row = std::ranges::find_if(rows, [](const auto& row) { return row->ActionName == "pinch"; });
  ASSERT_NE(row, rows.end());
  EXPECT_EQ((*row)->Text->PlainText(), "P");
}

TEST_F(ModAPITest, TheGameRaisesItsEventsAsThingsHappen) {
  std::vector<std::string> heard;
  // Makes a subscriber that notes one word. The word is copied into it, but `heard` is held by
  // reference, so subscribers must be cleared before the test returns.
  const auto hear = [&](std::string what) { return [&heard, what] { heard.push_back(what); }; };
  ModAPI::OnItemSpawned().Add(nullptr, hear("spawned"));
  ModAPI::OnItemSelected().Add(nullptr, hear("selected"));
  ModAPI::OnItemDeselected().Add(nullptr, hear("deselected"));
  ModAPI::OnItemActivated().Add(nullptr, hear("activated"));
  ModAPI::OnItemRemoved().Add(nullptr, hear("removed"));
  ModAPI::OnDeath().Add(nullptr, hear("died"));
  ModAPI::OnGunShot().Add(nullptr, hear("shot"));

  const Ref<GameObject> crate = SpawnItem("Crate", {-2, 1});
  const Ref<GameObject> pistol = SpawnItem("Pistol", {2, 1});
  Frames(2);
  SelectionController& selection = *SelectionController::Main;
  // Selecting the pistol first lets go of the crate, which gives "selected", "deselected",
  // "selected"; clearing the selection adds the last "deselected".
  selection.Select(crate->GetComponent<PhysicalBehaviour>());
  selection.Select(pistol->GetComponent<PhysicalBehaviour>());
  selection.ClearSelection();
  Activate(pistol);
  Frames(10);
  // The removal is heard once a frame has passed.
  Destroy(crate);
  Frames();
  EXPECT_THAT(heard, testing::ElementsAre("spawned", "spawned", "selected", "deselected", "selected",
                                          "deselected", "activated", "removed"));

  heard.clear();
  const Ref<GameObject> human = SpawnItem("Human", {0, 1});
  Frames(2);
  // Enough damage to the head to kill at once; the person's death is reported a single time,
  // although they have many limbs.
  human->GetComponent<PersonBehaviour>()->Head->Damage(1000);
  RunFor(0.5f);
  EXPECT_THAT(heard, testing::ElementsAre("spawned", "died"));
  // The scene's end removes everything, after `heard` has gone.
  ModAPI::ClearEvents();
}

// A mod gets a working body from just a name and a sprite, and fills in sounds and the like
// itself.
TEST_F(ModAPITest, ABarePhysicalObjectIsMetalWithoutSoundsOrSpawnParticles) {
  const auto sprite = MakeAsset<Sprite>(MakeAsset<Texture>(Pixmap(35, 70)));
  const Ref<GameObject> object = ModAPI::CreatePhysicalObject("Slab", sprite);
  const auto body = object->GetComponent<PhysicalBehaviour>();
  ASSERT_TRUE(body);
  EXPECT_EQ(object->Name(), "Slab");
  EXPECT_EQ(object->GetLayer(), Layer::Objects);
  EXPECT_EQ(body->Properties->name, "Metal");
  // Named like the game's metal but a copy, so a mod may tune this object's material without
  // changing other metal things.
  EXPECT_NE(body->Properties.Get(), Load<PhysicalProperties>("PhysicalProperties/Metal").Get());
  EXPECT_FALSE(body->SpawnSpawnParticles);
  EXPECT_TRUE(body->OverrideShotSounds.empty() && body->OverrideImpactSounds.empty());
  // The collider takes its size from the sprite: 35 by 70 pixels come out as 1 by 2 units.
  EXPECT_EQ(object->GetComponent<BoxCollider>()->Size(), Vec2(1, 2));
  // Lifted clear of the ground first, so that a drop of more than one unit in a second shows that
  // gravity moves it.
  object->SetPosition({0, 5});
  RunFor(1);
  EXPECT_LT(object->Position().y, 4) << "it falls";
}

TEST_F(ModAPITest, TheMenuPublishesMaterialsAndEffectsByNameAndPoolsThePoolable) {
  // Not yet run when the test begins; the visit to the menu below is what fills the lists of
  // materials and effects.
  ASSERT_FALSE(ModGlobals::AlreadyRan());
  OpenScene("Menu");
  Frames(2);
  OpenScene("Sandbox");
  Frames(2);
  ASSERT_TRUE(ModGlobals::AlreadyRan());
  EXPECT_TRUE(ModAPI::FindMaterial("Additive"));
  EXPECT_FALSE(ModAPI::FindMaterial("Nothing"));
  // An unknown effect gives null and not an exception, just as an unknown material does.
  EXPECT_FALSE(ModAPI::CreateParticleEffect("Nothing", {}));
  for (const auto& [name, effect] : ModGlobals::LoadedParticleEffects()) {
    SCOPED_TRACE(name);
    const Ref<GameObject> made = ModAPI::CreateParticleEffect(name, {2, 3});
    ASSERT_TRUE(made);
    EXPECT_EQ(made->Position(), Vec2(2, 3));
    // Holds in both directions: an effect whose root is tagged "Poolable" has a pool, and one
    // without the tag has none.
    EXPECT_EQ(effect->Root()->Tag() == "Poolable", bool(PoolGenerator::Instance->GetFor(effect)));
  }
}

}  // namespace
}  // namespace game
