// The example mod in examples/mod, built by the same program as scripts/build-mod and loaded through the
// game's own road: found in "Mods", read from the cache, loaded, its "OnLoad" run in the menu and its "Main"
// in each map.
#include <gmock/gmock.h>

#include <chrono>
#include <thread>

#include "bodies/circulation/circulation_behaviour.h"
#include "bodies/limb/limb_behaviour.h"
#include "bodies/liquids/blood_container.h"
#include "bodies/liquids/liquid.h"
#include "core/global.h"
#include "core/physical/physical_behaviour.h"
#include "engine/platform/files.h"
#include "engine/platform/host.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/text.h"
#include "frontend/settings/trigger_editor.h"
#include "interaction/catalog/catalog_behaviour.h"
#include "interaction/catalog/contraption_dialogs.h"
#include "interaction/dialogs/dialog_box.h"
#include "interaction/dialogs/notifications.h"
#include "interaction/input/input_system.h"
#include "interaction/tools/tool_controller.h"
#include "interaction/tools/tool_library.h"
#include "mods/built_mods.h"
#include "mods/mod_api.h"
#include "mods/mod_build_config.h"
#include "mods/mod_loader.h"
#include "mods/mod_resource_cache.h"
#include "mods/modification.h"
#include "state/contraptions/contraption_data.h"
#include "state/contraptions/contraption_serialiser.h"
#include "state/object_state_converter.h"
#include "state/serialise_instructions.h"
#include "support/engine_test.h"
#include "support/source_folder.h"
#include "world/maps/map.h"
#include "world/maps/map_loader.h"
#include "world/view/light_sprite.h"

namespace game {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view kLoaded =
    "Mod compilation complete, make sure to restart the map to apply activated mods!";

/// A working folder with the example mod built in it, made once in a run.
class BuiltExample {
 public:
  static const BuiltExample& Get() {
    static const BuiltExample& built = *new BuiltExample;
    return built;
  }

  TemporaryFolder working;
  bool compilerFound = fs::exists(modbuild::kCompiler);
  std::string failure;

 private:
  BuiltExample() {
    if (!compilerFound) return;
    const fs::path mod = working.Path() / "Mods" / "Glowworks";
    fs::create_directories(mod.parent_path());
    fs::copy(SourceFolder() / "examples" / "mod", mod, fs::copy_options::recursive);
    std::string output;
    if (built_mods::Build(working.Path(), mod, &output) != 0) failure = output.empty() ? "no output" : output;
  }
};

/// The game as a player has it with the example mod installed and built: the menu has loaded the mod, and a
/// map has been entered.
class ExampleModTest : public EngineTest {
 protected:
  void SetUp() override {
    const BuiltExample& built = BuiltExample::Get();
    if (!built.compilerFound) GTEST_SKIP() << "No compiler to build the example mod with";
    ASSERT_EQ(built.failure, "") << "The example mod does not build";
    outerWorkingFolder = host::Overridden().workingFolder;
    host::Overridden().workingFolder = built.working.Path();

    std::vector<std::string> shown;
    NotificationControllerBehaviour::Shown().Add(nullptr,
                                                 [&](const std::string& text) { shown.push_back(text); });
    OpenScene("Menu");
    // The cache is read on a thread of its own, in real time.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (std::ranges::find(shown, kLoaded) == shown.end()) {
      ASSERT_LT(std::chrono::steady_clock::now(), deadline) << "The mods did not finish loading";
      Frames();
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    NotificationControllerBehaviour::Shown().Clear();
    for (const auto& map : MapRegistry::GetAllMaps())
      if (map->name == "Default hall") MapLoaderBehaviour::CurrentMap() = map;
    OpenScene("Sandbox");
    Frames(2);
  }
  void TearDown() override {
    if (BuiltExample::Get().compilerFound) host::Overridden().workingFolder = outerWorkingFolder;
  }

  /// Which of the mod's pictures the item wears, by file name; empty for another.
  static std::string LookOf(const Ref<GameObject>& root) {
    const Asset<Sprite>& sprite = root->GetComponent<SpriteRenderer>()->sprite;
    const fs::path folder = ModLoader::LoadedMods().at(0)->MetaLocation;
    for (const char* file : {"glow_crate.png", "glow_crate_lit.png"})
      if (sprite == ModResourceCache::TryGet<Sprite>((folder / file).string())) return file;
    return "";
  }
  static Ref<LightSprite> GlowOf(const Ref<GameObject>& root) {
    const auto glow = root->Find("Glowworks light");
    return glow ? glow->GetComponentInChildren<LightSprite>(Search::IncludeInactive) : nullptr;
  }

  std::optional<fs::path> outerWorkingFolder;
};

TEST_F(ExampleModTest, ItsPageItemsToolLiquidAndKeyAreAllThere) {
  const Ref<CatalogBehaviour> catalog = CatalogBehaviour::Main;
  const auto page = ModAPI::FindCategory("Glowworks");
  ASSERT_TRUE(page);
  EXPECT_TRUE(Contains(catalog->ModdedCatalog, page));
  for (const char* name : {"Glow crate", "Flask of lumen"}) {
    SCOPED_TRACE(name);
    const auto item = catalog->GetSpawnable(name);
    ASSERT_TRUE(item);
    EXPECT_EQ(item->Category, page);
    ASSERT_TRUE(catalog->GetModOfSpawnable(item));
    EXPECT_EQ(catalog->GetModOfSpawnable(item)->Name, "Glowworks");
  }
  EXPECT_TRUE(ToolLibrary::Instance->Find("Glowworks::GlowBrushTool"));
  EXPECT_TRUE(Liquid::Find("LUMEN"));

  // The key is in the controls, under the mods' heading.
  TapKey(Key::F1);
  Frames(2);
  const auto rows = FindComponents<TriggerEditorBehaviour>(Search::IncludeInactive);
  const auto row =
      std::ranges::find_if(rows, [](const auto& row) { return row->ActionName == "glowworks.toggle"; });
  ASSERT_NE(row, rows.end());
  EXPECT_EQ((*row)->Text->PlainText(), "M");

  // As the game quits, the mod lets go of its pictures, and nothing warns of a missing entry point.
  TakeLog();
  ModificationManager::InvokeOnUnload();
  EXPECT_THAT(TakeLog().warnings, testing::IsEmpty());
}

TEST_F(ExampleModTest, TheGlowCrateKeepsItsLookThroughACopyAndSwitchesByUseAndByKey) {
  const Ref<GameObject> crate = SpawnItem("Glow crate", {0, 1});
  Frames(2);
  EXPECT_EQ(LookOf(crate), "glow_crate_lit.png");
  ASSERT_TRUE(GlowOf(crate));
  EXPECT_TRUE(GlowOf(crate)->object->IsActive());

  // Used, it goes dark: the mod's event handler hears the use.
  Activate(crate);
  Frames(2);
  EXPECT_EQ(LookOf(crate), "glow_crate.png");
  EXPECT_FALSE(GlowOf(crate)->object->IsActive());

  // A copy is rebuilt from the plain crate, and puts the mod's picture back on itself.
  const auto copy = ObjectStateConverter::Convert(
      DecodeContraption(EncodeContraption(ObjectStateConverter::Convert(std::vector{crate}, {}))), {3, 1});
  ASSERT_EQ(copy.size(), 1u);
  Frames(2);
  EXPECT_EQ(LookOf(copy[0]), "glow_crate.png");

  TapKey(Key::M);
  Frames(2);
  EXPECT_EQ(LookOf(crate), "glow_crate_lit.png");
  EXPECT_EQ(LookOf(copy[0]), "glow_crate_lit.png");
  EXPECT_TRUE(GlowOf(copy[0])->object->IsActive());
}

TEST_F(ExampleModTest, TheBrushLightsWhatItPressesAndTheLiquidLightsALimb) {
  const Ref<GameObject> brick = SpawnItem("Brick", {2, 0.5f});
  RunFor(1);
  ToolControllerBehaviour::main->SetToolByTypeName("Glowworks::GlowBrushTool");
  LookAt({2, 1}, 4);
  Frames(2);
  const auto press = [&] {
    MoveMouse(ToScreen(brick->Position()));
    Frames(2);
    SetKey(Key::MouseLeft, true);
    Frames();
    SetKey(Key::MouseLeft, false);
    Frames(2);
  };
  press();
  EXPECT_TRUE(GlowOf(brick));
  press();
  EXPECT_FALSE(GlowOf(brick));

  const Ref<GameObject> flask = SpawnItem("Flask of lumen", {-2, 0.5f});
  const auto contents = flask->GetComponentInChildren<BloodContainer>();
  EXPECT_GT(contents->GetAmount(Liquid::Find("LUMEN")), 2);
  const Ref<GameObject> person = SpawnItem("Human", {0, 1});
  Frames(2);
  const auto limb = person->GetComponentInChildren<LimbBehaviour>();
  contents->TransferTo(Liquid::Find("LUMEN"), 0.5f, *limb->object->GetComponent<CirculationBehaviour>());
  RunFor(1.5f);
  EXPECT_TRUE(limb->object->Find("Glowworks light"));

  // Copies of the glowing person, and copies of those, are lit again by the liquid they carry.
  TakeLog();
  const auto copy = [](Ref<GameObject> root, Vec2 to) {
    return ObjectStateConverter::Convert(ObjectStateConverter::Convert(std::vector{root}, {}), to).at(0);
  };
  const Ref<GameObject> pasted = copy(person, {3, 1});
  RunFor(0.5f);
  const Ref<GameObject> pastedAgain = copy(pasted, {6, 1});
  RunFor(1.5f);
  EXPECT_THAT(TakeLog().warnings, testing::IsEmpty());
  for (const Ref<LimbBehaviour> copied : pastedAgain->GetComponentsInChildren<LimbBehaviour>()) {
    SCOPED_TRACE(copied->object->Name());
    const auto circulation = copied->object->GetComponent<CirculationBehaviour>();
    EXPECT_EQ(circulation->GetAmount(Liquid::Find("LUMEN")) > 0,
              bool(copied->object->Find("Glowworks light")));
  }
}

TEST_F(ExampleModTest, ASaveNamesTheModItNeedsAndWithoutItPlacesOnlyWhatIsLeft) {
  const auto mod = ModLoader::LoadedMods().at(0);
  const auto saved = [](std::string_view name) {
    for (const auto& metadata : ContraptionSerialiser::GetAllContraptions())
      if (metadata->Name == name) return metadata;
    return std::shared_ptr<ContraptionMetaData>();
  };
  using testing::ElementsAre;
  using testing::Field;
  const auto onlyGlowworks = ElementsAre(testing::AllOf(
      Field(&RequiredMod::Name, "Glowworks"), Field(&RequiredMod::UniqueIdentity, mod->GetUniqueName())));

  // A plain flask and a plain crate need the mod for the liquid alone. A kind that is no longer registered
  // is saved without a name, and neither that nor an unknown one stands in the way of the save.
  const Ref<GameObject> flask = SpawnItem("Empty flask", {-2, 0.5f});
  flask->GetComponentInChildren<BloodContainer>()->AddLiquid(Liquid::Find("LUMEN"), 1);
  const std::vector plain{flask, SpawnItem("Crate", {2, 0.5f})};
  Frames(2);
  std::vector<ObjectState> states = ObjectStateConverter::Convert(plain, {0, 0});
  for (ComponentPrototype& prototype : states[0].RootComponentData) {
    if (Value* field = prototype.storedFields.Find("SerialisableDistributions")) {
      auto distributions = *Unbox<std::vector<BloodContainer::SerialisableDistribution>>(*field);
      distributions.push_back({"", 1});
      distributions.push_back({"NO SUCH KIND", 1});
      *field = Box(distributions);
    }
  }
  ContraptionSerialiser::SaveContraption("Lit flask", states);
  ASSERT_TRUE(saved("Lit flask"));
  EXPECT_THAT(saved("Lit flask")->RequiredMods, onlyGlowworks);

  // Two of its things need it once.
  const std::vector pair{SpawnItem("Glow crate", {-2, 3}), SpawnItem("Crate", {2, 3}),
                         SpawnItem("Flask of lumen", {0, 3})};
  Frames(2);
  ContraptionSerialiser::SaveContraption("Glow pair", ObjectStateConverter::Convert(pair, {0, 3}));
  ASSERT_TRUE(saved("Glow pair"));
  EXPECT_THAT(saved("Glow pair")->RequiredMods, onlyGlowworks);

  // Switched off, and a map entered again.
  ModLoader::SetModActive(mod, false);
  struct Restore {
    std::shared_ptr<ModMetaData> mod;
    ~Restore() { ModLoader::SetModActive(mod, true); }
  } restore{mod};
  OpenScene("Sandbox");
  Frames(2);
  ASSERT_FALSE(CatalogBehaviour::Main->GetSpawnable("Glow crate"));
  std::vector<std::string> shown;
  NotificationControllerBehaviour::Shown().Add(nullptr,
                                               [&](const std::string& text) { shown.push_back(text); });

  SelectContraption(saved("Glow pair"));
  Frames(2);
  const auto dialogs = FindComponents<DialogBox>();
  ASSERT_EQ(dialogs.size(), 1u);
  EXPECT_EQ(dialogs[0]->Title, "Unfulfilled mod requirements:\nGlowworks");
  EXPECT_FALSE(CatalogBehaviour::Main->SelectedContraption);
  Click("Select anyway");
  Frames(2);
  ASSERT_TRUE(CatalogBehaviour::Main->SelectedContraption);

  const auto items = [] { return FindComponents<SerialiseInstructions>(); };
  const size_t before = items().size();
  MoveMouse(ToScreen({0, 2}));
  Frames();
  SetAction("spawnLeft", true);
  Frames(2);
  SetAction("spawnLeft", false);
  Frames(2);
  const auto placed = items();
  ASSERT_EQ(placed.size(), before + 1);
  EXPECT_EQ(placed.back()->OriginalSpawnableAsset->name, "Crate");
  EXPECT_THAT(shown, testing::IsSupersetOf({"Deserialisation error! This contraption is incompatible.",
                                            "This may be a version mismatch or a missing mod."}));
  ExpectLoggedError("SpawnableAsset Glow crate not found");
  ExpectLoggedError("SpawnableAsset Flask of lumen not found");
}

}  // namespace
}  // namespace game
