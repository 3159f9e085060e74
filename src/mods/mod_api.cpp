/*
 * Backs the calls that mods make into the game: raising events, looking up assets, loading
 * pictures, registering content, making objects and handling JSON files. Several of them rely on
 * the shared pair metadata and metaDataIsValid, which tells whose code is running and whether that
 * is known; without it they throw, or warn and return. Tools and categories instead need the
 * objects of a loaded map, and log an error when those are absent. Look-ups answer an unknown name
 * with null, so callers must test what they get.
 */
#include "mods/mod_api.h"

#include <nlohmann/json.hpp>

#include "bodies/liquids/liquid.h"
#include "core/behaviours/audio_source_time_scale.h"
#include "core/global.h"
#include "core/physical/physical_behaviour.h"
#include "core/physical/physical_properties.h"
#include "core/pools/object_pool.h"
#include "core/utils/images.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/platform/files.h"
#include "engine/render/sprite_renderer.h"
#include "frontend/settings/trigger_editor.h"
#include "interaction/catalog/catalog_behaviour.h"
#include "interaction/dialogs/notifications.h"
#include "interaction/input/input_system.h"
#include "interaction/tools/tool_library.h"
#include "mods/mod_globals.h"
#include "mods/mod_loader.h"
#include "mods/mod_meta_data.h"
#include "mods/mod_paths.h"
#include "mods/mod_resource_cache.h"
#include "mods/modification.h"
#include "state/optout.h"
#include "weapons/ballistics/shot.h"
#include "world/view/light_sprite.h"

namespace game {
namespace {

/// The one cartridge that mods know by a longer name than its resource.
constexpr std::string_view kSpringfield = "30-06 Springfield";
constexpr std::string_view kSpringfieldResource = "30-06";

// Gives the caller its own object, so that changing its fields leaves the loaded asset as it was.
// A null asset stays null.
template <class T>
Asset<T> CopyOf(const Asset<T>& loaded) {
  return loaded ? MakeAsset<T>(*loaded) : nullptr;
}

constexpr std::string_view kLoadSpriteOutsideContext =
    "Invalid use of path-dependent function! LoadSprite must be called in the AfterSpawn, Main, or OnLoad "
    "function.";
constexpr std::string_view kLoadTextureOutsideContext =
    "Invalid use of path-dependent function! LoadTexture must be called in the AfterSpawn, Main, or OnLoad "
    "function.";

/// How mods' JSON files are written. The library writes numbers the same way in every locale.
constexpr struct { int indent = 2; } modJsonSerializerSettings;

}  // namespace

const std::shared_ptr<ModMetaData>& ModAPI::Metadata() {
  // Throws instead of returning null, so a call made outside a mod's turn is noticed where it
  // happens.
  if (!metaDataIsValid)
    throw std::logic_error("Metadata can only be retrieved in the AfterSpawn, Main, or OnLoad function.");
  return metadata;
}

// ---- Events

void ModAPI::InvokeItemSpawned(Ref<Entity> sender, const UserSpawnEventArgs& spawn) {
  // This and the twelve functions after it pass their arguments unchanged to the event of the same
  // name.
  OnItemSpawned().Invoke(sender, spawn);
}
void ModAPI::InvokeItemRemoved(Ref<Entity> sender, const UserSpawnEventArgs& removal) {
  OnItemRemoved().Invoke(sender, removal);
}
void ModAPI::InvokeItemActivated(Ref<Entity> sender, Ref<PhysicalBehaviour> body) {
  OnItemActivated().Invoke(sender, body);
}
void ModAPI::InvokeItemSelected(Ref<Entity> sender, Ref<PhysicalBehaviour> body) {
  OnItemSelected().Invoke(sender, body);
}
void ModAPI::InvokeItemDeselected(Ref<Entity> sender, Ref<PhysicalBehaviour> body) {
  OnItemDeselected().Invoke(sender, body);
}
void ModAPI::InvokeWireCreated(Ref<Entity> sender, Ref<WireBehaviour> wire) {
  OnWireCreated().Invoke(sender, wire);
}
void ModAPI::InvokeWireDestroyed(Ref<Entity> sender, Ref<WireBehaviour> wire) {
  OnWireDestroyed().Invoke(sender, wire);
}
void ModAPI::InvokePinCreated(Ref<Entity> sender, Ref<PinBehaviour> pin) {
  OnPinCreated().Invoke(sender, pin);
}
void ModAPI::InvokePinDestroyed(Ref<Entity> sender, Ref<PinBehaviour> pin) {
  OnPinDestroyed().Invoke(sender, pin);
}
void ModAPI::InvokeLinkCreated(Ref<Entity> sender, Ref<LinkDeviceBehaviour> link) {
  OnLinkCreated().Invoke(sender, link);
}
void ModAPI::InvokeLinkDestroyed(Ref<Entity> sender, Ref<LinkDeviceBehaviour> link) {
  OnLinkDestroyed().Invoke(sender, link);
}
void ModAPI::InvokeGunShot(Ref<Entity> sender, Ref<FirearmBehaviour> gun) { OnGunShot().Invoke(sender, gun); }
void ModAPI::InvokeDeath(Ref<Entity> sender, Ref<PersonBehaviour> person) {
  OnDeath().Invoke(sender, person);
}

// Drops the handlers of all thirteen events raised above. An event added to the service needs its
// line here too, or its handlers outlast the clearing.
void ModAPI::ClearEvents() {
  Events& events = Service<Events>();
  events.itemSpawned.Clear();
  events.itemRemoved.Clear();
  events.itemActivated.Clear();
  events.itemSelected.Clear();
  events.itemDeselected.Clear();
  events.wireCreated.Clear();
  events.wireDestroyed.Clear();
  events.pinCreated.Clear();
  events.pinDestroyed.Clear();
  events.linkCreated.Clear();
  events.linkDestroyed.Clear();
  events.gunShot.Clear();
  events.death.Clear();
}

// ---- Look-ups

Asset<SpawnableAsset> ModAPI::FindSpawnable(std::string_view name) {
  Asset<SpawnableAsset> item;
  // The catalog answers when there is one. Before that, the item resources are searched directly,
  // and the first asset with exactly this name is taken.
  if (CatalogBehaviour::Main) {
    item = CatalogBehaviour::Main->GetSpawnable(name);
  } else {
    for (const Asset<SpawnableAsset>& candidate : LoadAll<SpawnableAsset>("SpawnableAssets"))
      if (candidate->name == name) {
        item = candidate;
        break;
      }
  }
  // Migration depends on the game version the running mod was made for, so outside a mod's context
  // the item is returned as found.
  if (!item || !metaDataIsValid || !metadata) return item;
  // A mod made for an older game gets the item that took the place of the one it names.
  for (const MigrationEvent& migration : item->MigrationEvents) {
    // An event that names no replacement cannot redirect. The first applicable one with a
    // replacement decides, and the migrations of that replacement are not followed in turn.
    if (!migration.ToSpawnInstead) continue;
    if (migration.IsApplicable(metadata->GameVersion)) return migration.ToSpawnInstead;
  }
  return item;
}

Asset<Category> ModAPI::FindCategory(std::string_view name) {
  std::vector<Asset<Category>> candidates;
  // The list is copied, so adding the mods' categories below leaves the main catalog unchanged.
  // Its own categories come first and so win over a mod's category of the same name.
  if (const auto& catalog = ModGlobals::MainCatalog()) candidates = catalog->Categories;
  if (CatalogBehaviour::Main)
    candidates.insert(candidates.end(), CatalogBehaviour::Main->ModdedCatalog.begin(),
                      CatalogBehaviour::Main->ModdedCatalog.end());
  // Current and prior names are tested in the same pass, so position decides: if the first
  // category was once called "Tools" and the third is called that now, the first is returned.
  for (const Asset<Category>& category : candidates)
    if (category && (category->name == name || (category->HadPriorName && category->PriorName == name)))
      return category;
  return nullptr;
}

Asset<Cartridge> ModAPI::FindCartridge(std::string_view name) {
  // "30-06 Springfield" becomes "Calibers/30-06"; other names go into the path as they are, so
  // "30-06" itself finds the same resource.
  if (name == kSpringfield) name = kSpringfieldResource;
  return CopyOf(Load<Cartridge>("Calibers/" + std::string(name)));
}

Asset<PhysicalProperties> ModAPI::FindPhysicalProperties(std::string_view name) {
  // A copy, as with cartridges: a mod can tune the properties for one object without changing
  // those the game loaded.
  return CopyOf(Load<PhysicalProperties>("PhysicalProperties/" + std::string(name)));
}

Asset<Material> ModAPI::FindMaterial(std::string_view name) {
  const auto& materials = ModGlobals::LoadedMaterials();
  // Unlike the two look-ups above, this hands out the stored material itself, so a change to it
  // shows wherever it is used. Searching with find keeps an unknown name from adding an entry.
  const auto found = materials.find(std::string(name));
  return found == materials.end() ? nullptr : found->second;
}

// ---- Pictures

Asset<Sprite> ModAPI::LoadSprite(std::string_view path, float scale, bool pixelated) {
  if (!metaDataIsValid) throw std::logic_error(std::string(kLoadSpriteOutsideContext));
  // The path is taken relative to the location of the running mod's metadata, which is why a valid
  // context is required first.
  const std::string file = (std::filesystem::path(metadata->MetaLocation) / path).string();
  // The file path alone is the key, so scale and filter take effect on the load that fills the
  // cache.
  if (auto cached = ModResourceCache::TryGet<Sprite>(file)) return cached;
  // A missing file is logged under the mod's name and gives null; just the wrong context throws.
  if (!std::filesystem::exists(file)) {
    LogError("{}: Failed to load sprite at \"{}\"", metadata->Name, path);
    return nullptr;
  }
  const auto filter = pixelated ? FilterMode::Point : FilterMode::Bilinear;
  // A scale of 2 asks for twice the default pixels per unit, and more pixels to a unit make a
  // smaller sprite.
  auto sprite = Utils::LoadSprite(file, filter, scale * Sprite::kDefaultPixelsPerUnit);
  // A failed load is not cached, so a later call tries the file again.
  if (sprite) ModResourceCache::Cache(file, sprite);
  return sprite;
}

Asset<Texture> ModAPI::LoadTexture(std::string_view path, bool pixelated) {
  if (!metaDataIsValid) throw std::logic_error(std::string(kLoadTextureOutsideContext));
  const std::string file = (std::filesystem::path(metadata->MetaLocation) / path).string();
  // The look-up names the type as well as the path, here Texture where LoadSprite asks for Sprite.
  if (auto cached = ModResourceCache::TryGet<Texture>(file)) return cached;
  if (!std::filesystem::exists(file)) {
    LogError("{}: Failed to load texture at \"{}\"", metadata->Name, path);
    return nullptr;
  }
  auto texture = Utils::LoadTexture(file, pixelated ? FilterMode::Point : FilterMode::Bilinear);
  if (texture) ModResourceCache::Cache(file, texture);
  return texture;
}

// ---- Registration

void ModAPI::Register(Modification modification) {
  if (!metaDataIsValid)
    throw std::logic_error(
        "Item modifications can only be registered in the AfterSpawn, Main, or OnLoad function.");
  // The name is copied before the modification is moved into the list, because the log line still
  // needs it.
  const std::string name = modification.NameOverride;
  // The metadata is stored beside the modification, so its owner is still known once this mod's
  // turn is over.
  ModificationManager::Modifications().push_back({std::move(modification), metadata});
  LogInfo("{} registered as item modification", name);
}

void ModAPI::RegisterBackgroundScript(const TypeInfo& type) {
  // The list keeps the address of the type, not a copy, so the type description must live as long
  // as its entry.
  ModificationManager::BackgroundScripts().push_back(&type);
  LogInfo("{} registered as background behaviour", type.name);
}

bool ModAPI::RegisterCustomTool(const TypeInfo& type, std::string name, std::string description,
                                Asset<Sprite> icon, std::string parent, bool power) {
  const Ref<ToolLibrary> library = ToolLibrary::Instance;
  // Tools go into the library of the loaded map, so without one the call logs an error and returns
  // false, adding nothing.
  if (!library) {
    LogError("You can't register custom tools/powers before a map is loaded");
    return false;
  }
  (power ? library->Powers : library->Tools)
      .push_back({std::move(name), std::move(description), std::move(icon), type.name, std::move(parent)});
  // The library entry carries just the type's name; the type itself is kept here by address. Both
  // are in place before the broadcast, so listeners see the complete addition.
  ToolLibrary::ModdedTypes().push_back(&type);
  ToolLibrary::BroadcastCollectionChange();
  return true;
}

void ModAPI::RegisterCategory(std::string name, std::string description, Asset<Sprite> icon) {
  const Ref<CatalogBehaviour> catalog = CatalogBehaviour::Main;
  if (!catalog) {
    LogError("You can't register custom categories before a map is loaded");
    return;
  }
  auto& categories = catalog->ModdedCatalog;
  // The first registration of a name stays, with its description and icon; a second one is refused
  // with an error. The comparison is exact, so names that differ in case count as different.
  if (std::ranges::any_of(categories, [&](const Asset<Category>& page) { return page->name == name; })) {
    LogError("You can't regiser custom categories with the same name");
    return;
  }
  // The category is filled in before it joins the list, so no reader of the list meets it without
  // a name.
  const auto category = MakeAsset<Category>();
  category->name = std::move(name);
  category->Description = std::move(description);
  category->Icon = std::move(icon);
  categories.push_back(category);
}

void ModAPI::RegisterInput(std::string name, std::string identifier, Key defaultKey) {
  auto& entries = ModdedControlInputEntries();
  // The identifier decides what is a duplicate, not the displayed name: two inputs may both be
  // called "Fire" if their identifiers differ.
  if (std::ranges::any_of(entries,
                          [&](const ActionRepresentation& entry) { return entry.Codename == identifier; })) {
    LogInfo("Could not register input for {}:{}, it is a duplicate", name, identifier);
    return;
  }
  // The name and identifier are moved into the new entry, so everything after this reads them from
  // there.
  const ActionRepresentation& entry =
      entries.emplace_back(ActionRepresentation{.Name = std::move(name),
                                                .Codename = std::move(identifier),
                                                .Category = ActionCategory::Modded,
                                                .Universe = ActionUniverse::Game,
                                                .DefaultKey = defaultKey,
                                                .SecondaryKey = Key::None,
                                                .InvisibleInMenu = false});
  // So that the mod can ask for it at once, whether or not the player ever opens the key editor.
  if (!InputSystem::Has(entry.Codename)) InputSystem::AddDefault(entry);
  LogInfo("Registered input for {}:{}", entry.Name, entry.Codename);
  // Reached only when an entry was added; a duplicate returned earlier and left the list as it
  // was.
  ControlSchemeEditorBehaviour::shouldReinitialiseForModdedEntry = true;
}

void ModAPI::RegisterLiquid(std::string_view identifier, std::shared_ptr<Liquid> liquid) {
  // This depends on its own flag, not on the mod context that Register and the picture loaders
  // check.
  if (!Global::allowedToRegisterExternalLiquids)
    throw std::logic_error("You can only register a liquid after or during map load.");
  Liquid::Register(identifier, std::move(liquid));
}

void ModAPI::KeepExtraObjects() {
  // A call at the wrong time is harmless to the caller: it logs a warning, leaves the flag alone
  // and returns.
  if (!metaDataIsValid) {
    LogWarning("You cannot call {} outside the AfterSpawn delegate.", "KeepExtraObjects");
    return;
  }
  CatalogBehaviour::ShouldRemoveToRemoveWhenModded = false;
}

// ---- Making things

Ref<GameObject> ModAPI::CreatePhysicalObject(std::string_view name, Asset<Sprite> sprite) {
  // Put together while inactive, so that each component is created with its settings.
  const Ref<GameObject> object = CreateObject(std::string(name));
  object->SetActive(false);
  object->SetLayer(Layer::Objects);
  object->AddComponent<SpriteRenderer>()->sprite = std::move(sprite);
  object->AddComponent<AudioSourceTimeScaleBehaviour>();
  object->AddComponent<Optout>();
  object->AddComponent<BoxCollider>();
  object->AddComponent<Rigidbody>();
  const Ref<PhysicalBehaviour> body = object->AddComponent<PhysicalBehaviour>();
  // The look-up returns a fresh copy, so a mod can alter this object's properties without
  // affecting other metal things.
  body->Properties = FindPhysicalProperties("Metal");
  body->SpawnSpawnParticles = false;
  body->OverrideShotSounds.clear();
  body->OverrideImpactSounds.clear();
  object->SetActive(true);
  return object;
}

Ref<LightSprite> ModAPI::CreateLight(Ref<GameObject> parent, Color color, float radius, float brightness) {
  const Ref<GameObject> light = Instantiate(Load<Prefab>("Prefabs/ModLightPrefab"), parent);
  // A zero local position puts the light at the parent's origin; a mod can move it afterwards
  // through the returned component.
  light->SetLocalPosition({});
  const Ref<LightSprite> sprite = light->GetComponent<LightSprite>();
  sprite->SetColor(color);
  sprite->SetRadius(radius);
  sprite->SetBrightness(brightness);
  return sprite;
}

Ref<GameObject> ModAPI::CreateParticleEffect(std::string_view name, Vec2 position) {
  const auto& effects = ModGlobals::LoadedParticleEffects();
  const auto found = effects.find(std::string(name));
  // An unknown effect name gives null without a log entry, so the caller must check before using
  // the object.
  if (found == effects.end()) return nullptr;
  // Pooled when the template says so.
  return SpawnEffect(found->second, position);
}

void ModAPI::Notify(std::string_view text) { NotificationControllerBehaviour::Show(text); }

// ---- JSON files

void ModAPI::CheckJsonExtension(std::string_view path) {
  // The comparison is case-sensitive: "save.json" passes, "save.JSON" throws.
  if (!path.ends_with(".json")) throw std::invalid_argument("path argument has to end with .json");
}

std::filesystem::path ModAPI::ResolveJsonPath(std::string_view path) {
  // The same test as for the files that a "mod.json" names.
  const std::filesystem::path folder = ModLoader::ModFolderPath();
  // Paths start at the folder of all mods, not at the running mod's own as in LoadSprite, so they
  // name the mod's folder too, as in "MyMod/save.json". The test is made on the resolved path and
  // that path is returned; callers must use it rather than their argument.
  std::filesystem::path resolved = ResolveAgainst(folder, path);
  if (!LiesInside(folder, resolved))
    throw std::invalid_argument("given path '" + resolved.string() +
                                "' is not inside the game mod directory");
  return resolved;
}

void ModAPI::WriteJsonFile(const nlohmann::json& json, std::string_view path) {
  // By default dump throws on a string that is not valid UTF-8, and that exception reaches the
  // caller, as does the one for a path outside the folder.
  WriteFile(ResolveJsonPath(path), json.dump(modJsonSerializerSettings.indent));
}

nlohmann::json ModAPI::ReadJsonFile(std::string_view path) {
  // Malformed text makes parse throw; nothing is caught here, so the caller decides what a damaged
  // file means.
  return nlohmann::json::parse(ReadFile(ResolveJsonPath(path)));
}

void ModAPI::DeleteJSON(std::string_view path) {
  // The extension is checked before the path is resolved, so a wrong name throws before the disk
  // is touched.
  CheckJsonExtension(path);
  // A file that does not exist is no error: remove then returns false, which is ignored. Other
  // failures, such as missing permission, throw.
  std::filesystem::remove(ResolveJsonPath(path));
}

}  // namespace game
