/*
 * Lists, saves and loads contraptions in the store's folder, and moves saves of the flat layout
 * into folders. Saving works out the required mods from the object states and carries over the
 * creator named in the metadata it replaces. Loading starts from a ContraptionMetaData, such as
 * GetAllContraptions returns, follows its paths and then migrates item names. Listing skips
 * records it cannot read and thumbnails have a fallback, whereas a failed write reaches the
 * caller.
 */
#include "state/contraptions/contraption_serialiser.h"

#include <nlohmann/json.hpp>
#include <set>

#include "bodies/liquids/blood_container.h"
#include "bodies/liquids/liquid.h"
#include "engine/platform/files.h"
#include "engine/platform/host.h"
#include "engine/reflect/describe.h"
#include "engine/render/pixmap.h"
#include "engine/render/sprite.h"
#include "frontend/localization/localized_format.h"
#include "frontend/stats/local_stats.h"
#include "interaction/catalog/catalog_behaviour.h"
#include "interaction/catalog/spawnable_asset.h"
#include "interaction/dialogs/dialog_box.h"
#include "interaction/dialogs/notifications.h"
#include "interaction/dialogs/ui_sound.h"
#include "mods/mod_loader.h"
#include "mods/mod_meta_data.h"
#include "state/contraptions/contraption_data.h"
#include "state/contraptions/contraption_sprite_storage.h"
#include "state/contraptions/object_graph.h"
#include "state/contraptions/thumbnail_creator.h"

namespace game {

/// Does nothing. Old saves may name it.
class TestCompression : public Component {};

COMPONENT(TestCompression) {}

namespace ContraptionSerialiser {
namespace {

namespace fs = std::filesystem;

constexpr int kThumbnailPixels = 512;
/// Larger pictures are not decoded: the file may come from a stranger.
constexpr int kLargestThumbnailPixels = 2048;

fs::path StoreFolder() { return host::PersistentFolder() / Path; }

// The shared list holds a mod once, in the order of discovery, however many components, liquids or
// items lead to it. No mod at all is ignored, so callers can pass on a lookup's result as it is.
void Require(const std::shared_ptr<ModMetaData>& mod, std::vector<RequiredMod>& required) {
  if (!mod) return;
  const std::string identity = mod->GetUniqueName();
  const auto isSame = [&](const RequiredMod& other) { return other.UniqueIdentity == identity; };
  if (std::any_of(required.begin(), required.end(), isSame)) return;
  // The mod's own UGCIdentity goes in as WorkshopId, and CreatorUGCIdentity takes its place only
  // when that is empty.
  required.push_back(
      {mod->Name, mod->UGCIdentity.empty() ? mod->CreatorUGCIdentity : mod->UGCIdentity, identity});
  LogInfo("Contraption that is being saved requires {}", mod->Name);
}

/// A holder of a mod's liquid needs that mod as much as a mod's component does.
void RequireModsOfLiquids(const ComponentPrototype& prototype, std::vector<RequiredMod>& required) {
  if (!prototype.Type || !prototype.Type->IsA(TypeOf<BloodContainer>())) return;
  // The field is found by its name as text, so renaming it in BloodContainer without changing this
  // would silently drop the mods of liquids.
  const Value* saved = prototype.storedFields.Find("SerialisableDistributions");
  const auto* distributions =
      saved ? Unbox<std::vector<BloodContainer::SerialisableDistribution>>(*saved) : nullptr;
  if (!distributions) return;
  for (const BloodContainer::SerialisableDistribution& distribution : *distributions) {
    // A kind that is no longer registered is saved without a name, and no mod can be told from it.
    const Liquid* liquid = Liquid::Find(distribution.LiquidID);
    if (liquid) Require(ModLoader::GetModMetaFromType(typeid(*liquid)), required);
  }
}

void RequireModsOf(const ObjectState::Prototypes& prototypes, std::vector<RequiredMod>& required) {
  for (const ComponentPrototype& prototype : prototypes) {
    // Has to come before the check below: a component that belongs to no mod can still hold a
    // mod's liquid.
    RequireModsOfLiquids(prototype, required);
    if (!prototype.Type || prototype.Type->mod.empty()) continue;
    // Only loaded mods are searched, so a class whose mod is not among them adds nothing here.
    for (const auto& mod : ModLoader::LoadedMods())
      if (mod && mod->GetUniqueName() == prototype.Type->mod) Require(mod, required);
  }
}

std::vector<RequiredMod> CollectRequiredMods(std::span<const ObjectState> states) {
  std::vector<RequiredMod> required;
  // Mods come from three places for each object: the components of its root, those of its
  // children, and the item it was spawned from. An unknown item is logged and does not stop the
  // save.
  for (const ObjectState& state : states) {
    RequireModsOf(state.RootComponentData, required);
    for (const auto& [path, prototypes] : state.ChildComponentData) RequireModsOf(prototypes, required);
    if (const Asset<SpawnableAsset> item = CatalogBehaviour::Main->GetSpawnable(state.SpawnableAssetName))
      Require(CatalogBehaviour::Main->GetModOfSpawnable(item), required);
    else
      LogError("Trying to save invalid spawnable: \"{}\"??", state.SpawnableAssetName);
  }
  return required;
}

/// Only this one member of the old file matters. A file that is missing or damaged names nobody, and must
/// not stand in the way of a new save.
std::optional<std::string> CreatorNamedIn(const fs::path& metadataFile) {
  try {
    const Json json = Json::parse(ReadFile(metadataFile));
    // Text such as [1, 2] parses but is no object, so it ends up naming nobody, as does a creator
    // that is not a string.
    const auto creator = json.is_object() ? json.find("CreatorUGCIdentity") : json.end();
    if (creator != json.end() && creator->is_string()) return creator->get<std::string>();
  } catch (const std::exception&) {
  }
  return std::nullopt;
}

void Migrate(ObjectState& state, const std::string& savedVersion) {
  const Asset<SpawnableAsset> item = CatalogBehaviour::Main->GetSpawnable(state.SpawnableAssetName);
  if (!item) return;
  // Each migration that applies overwrites the name, so the last one in the list decides. The list
  // is that of the item first found; the migrations of the item it turns into are not followed.
  for (const MigrationEvent& migration : item->MigrationEvents)
    if (migration.IsApplicable(savedVersion)) state.SpawnableAssetName = migration.ToSpawnInstead->name;
}

}  // namespace

std::vector<std::shared_ptr<ContraptionMetaData>> GetAllContraptions() {
  // The directory iterator promises no order, and the set supplies the order by path.
  std::set<fs::path> files;
  std::error_code error;
  // The error code keeps a missing store folder from throwing: the loop then never starts and the
  // list is empty. An error while moving on ends the search but keeps the files found so far.
  fs::recursive_directory_iterator entry(StoreFolder(), fs::directory_options::skip_permission_denied, error);
  for (; !error && entry != fs::end(entry); entry.increment(error))
    if (std::error_code ignored;
        entry->path().extension() == ContraptionMetaData::FileExtension && entry->is_regular_file(ignored))
      files.insert(entry->path());

  std::vector<std::shared_ptr<ContraptionMetaData>> contraptions;
  for (const fs::path& file : files) {
    // The try is inside the loop so that one unreadable record does not hide the others.
    try {
      contraptions.push_back(std::make_shared<ContraptionMetaData>(ContraptionMetaData::Read(file)));
    } catch (const std::exception& failure) {
      LogWarning("Invalid JSON file found\n{}\n{}", file.string(), failure.what());
    }
  }
  return contraptions;
}

void SaveContraption(const std::string& name, std::span<const ObjectState> states) {
  // A new save uses its name as the display name too.
  ContraptionMetaData metaData{name, name, std::string(GameVersion::Version)};
  metaData.RequiredMods = CollectRequiredMods(states);
  const fs::path metadataFile = ContraptionMetaData::GetPath(name);
  // Must be read before the metadata file is written below, or the earlier creator would be lost.
  metaData.CreatorUGCIdentity = CreatorNamedIn(metadataFile);

  CreateFolderFor(name);
  // The data goes first because GetAllContraptions finds saves by their metadata. If this write
  // fails for a new name, no record is left that points to missing data.
  WriteFile(Contraption::GetPath(name), EncodeContraption(states));
  WriteFile(metadataFile, metaData.ToJsonText());
  // Reached only when both writes succeeded, so failed saves are not counted.
  NonSteamStatManager::Stats().Increment(NonSteamStatManager::ContraptionsSaved);
}

void SaveThumbnail(std::span<const ObjectState> states, const std::string& name) {
  // Drawn before the folder is made, so a failure here creates no folder.
  const Pixmap picture = ThumbnailCreator::Main->CreateThumbnail(states, kThumbnailPixels);
  CreateFolderFor(name);
  const fs::path file = FolderLayoutPath(name, ThumbnailExtension);
  WriteFile(file, picture.EncodePng(false));
  // Forgotten once the new file is in place, so the next GetFor for this path reads the new
  // picture and not the cached one.
  ContraptionSpriteStorage::Forget(file);
}

Contraption LoadContraption(const ContraptionMetaData& metadata) {
  // A different version only warns. Loading goes on, and Migrate deals with items that have
  // changed.
  if (!metadata.IsCurrentVersion()) {
    NotificationControllerBehaviour::Show("Game version mismatch. This might cause problems.");
    LogWarning("Attempt to load save from {} into {}", metadata.Version, GameVersion::Version);
  }
  Contraption contraption;
  try {
    // ObjectStates is assigned only after the whole file is decoded, so malformed data leaves it
    // empty and the migration loop has nothing to do. A failed read is not caught below and goes
    // to the caller.
    contraption.ObjectStates = DecodeContraption(ReadFile(metadata.PathToDataFile));
  } catch (const graph::MalformedFile& error) {
    LogWarning("Error deserialising {}\n{}", metadata.Name, error.what());
    UISoundBehaviour::Main->Error();
    DialogBoxManager::Notification(TranslatedFormat("{0} is corrupted", "\"" + metadata.Name + "\""));
  }
  for (ObjectState& state : contraption.ObjectStates) Migrate(state, metadata.Version);
  return contraption;
}

Asset<Texture> LoadThumbnail(const ContraptionMetaData& metadata) {
  try {
    const std::optional<Pixmap> picture =
        Pixmap::Decode(ReadFile(metadata.PathToThumbnail), kLargestThumbnailPixels);
    // Thrown so that a picture that cannot be decoded takes the same way out as a file that cannot
    // be read: a warning and the fallback texture.
    if (!picture) throw std::runtime_error("Thumbnail data for " + metadata.Name + " is unreadable");
    Asset<Texture> texture = MakeAsset<Texture>(*picture);
    texture->mipmaps = true;
    return texture;
  } catch (const std::exception& error) {
    LogWarning("Error while loading thumbnail for {}\n{}", metadata.Name, error.what());
    return Load<Texture>("Textures/ErrorWhileLoadingThumbnail");
  }
}

// The metadata passed in keeps its old paths, so it has to be read again to reach the moved files.
void ConvertToDirectoryBased(const ContraptionMetaData& metadata) {
  if (!metadata.IsLegacyStructure()) return;
  CreateFolderFor(metadata.Name);
  // Files that do not exist are passed over, so a save without a thumbnail still moves.
  for (std::string_view extension :
       {ContraptionMetaData::FileExtension, ThumbnailExtension, Contraption::FileExtension})
    if (const fs::path file = FlatLayoutPath(metadata.Name, extension); fs::exists(file))
      fs::rename(file, FolderLayoutPath(metadata.Name, extension));
}

}  // namespace ContraptionSerialiser
}  // namespace game
