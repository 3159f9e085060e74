/*
 * Builds the catalog's tables of spawnable items and answers lookups in them. Populate loads and
 * orders the game's own items, lets the mods run, then adds an item for each usable modification.
 * Both kinds go into spawnableSet and spawnableByName, while only modded ones enter
 * modActionByAsset, which is how the two are told apart later. A content error in the game's own
 * items leaves Populate as an exception, whereas one in a modification is logged and the next is
 * tried.
 */
#include <algorithm>
#include <stdexcept>
#include <tuple>

#include "engine/reflect/type.h"
#include "engine/render/text/utf8.h"
#include "interaction/catalog/catalog_behaviour.h"
#include "interaction/tools/tool_library.h"
#include "mods/mod_meta_data.h"
#include "mods/modification.h"
#include "world/secrets/item_persistence.h"

namespace game {
namespace {

// Lower-cased, so capitals don't affect the order. An item with no ordering name sorts by its
// plain name.
std::string SortKey(const SpawnableAsset& item) {
  return utf8::ToLower(item.NameToOrderBy.empty() ? item.name : item.NameToOrderBy);
}

/// Stable, and works each key out only once.
template <class KeyOf>
void SortBy(std::vector<Asset<SpawnableAsset>>& items, KeyOf keyOf) {
  // Each key is paired with its old position, which breaks ties: keys b, a, a become (a,1), (a,2),
  // (b,0), so equal items keep their order. The items[0] inside decltype is never evaluated, so an
  // empty list is fine.
  std::vector<std::pair<decltype(keyOf(*items[0])), size_t>> order;
  for (size_t i = 0; i < items.size(); ++i) order.emplace_back(keyOf(*items[i]), i);
  std::sort(order.begin(), order.end());
  // Reads come from a copy, since the loop overwrites items as it goes.
  const auto unsorted = items;
  for (size_t i = 0; i < items.size(); ++i) items[i] = unsorted[order[i].second];
}

// A name already in the table keeps its first item, and the second one throws.
void Index(auto& table, const std::string& name, const Asset<SpawnableAsset>& item) {
  if (!table.emplace(name, item).second)
    throw std::runtime_error(fmt::format("The item name \"{}\" is used twice", name));
}

// Reports only the first thing that is lacking. True guarantees an OriginalItem, which
// AddModdedItem dereferences unchecked.
bool IsComplete(const Modification& modification) {
  const std::string& name = modification.NameOverride;
  if (!modification.AfterSpawn)
    LogWarning("{} has no AfterSpawn set", name.empty() ? "Unknown custom item" : name);
  else if (utf8::IsBlank(name))
    LogWarning("Unknown custom item has no name set");
  else if (!modification.OriginalItem)
    LogWarning("{} has no original item set", name);
  else
    return true;
  return false;
}

}  // namespace

// The order matters: modded names are checked against the game's own, and the leftovers of an
// earlier run are cleared before InvokeMain lets the mods act.
void CatalogBehaviour::Populate() {
  IndexOwnItems();
  ToolLibrary::ModdedTypes().clear();
  modActionByAsset.clear();
  ModificationManager::InvokeMain();
  ApplyModifications();
  InstantiateBackgroundScripts();
}

void CatalogBehaviour::IndexOwnItems() {
  // The first item is the one selected at the start, so it should be the first that the player sees.
  Catalog->Items = LoadAll<SpawnableAsset>("SpawnableAssets");
  // False sorts before true, so visible, unlocked items lead, then come page order, ungrouped
  // before grouped, and name. A category that isn't in the list gets the index past the end, 9 for
  // nine pages, and sorts after the known ones.
  SortBy(Catalog->Items, [&pages = Catalog->Categories](const SpawnableAsset& item) {
    const auto page = std::find(pages.begin(), pages.end(), item.Category) - pages.begin();
    return std::tuple(!item.VisibleInCatalog || item.IsLocked(), page, bool(item.Group), SortKey(item));
  });

  // Emptied first, or a second Populate would find every name already taken.
  spawnableSet.clear();
  spawnableByName.clear();
  spawnableByPriorName.clear();
  for (const Asset<SpawnableAsset>& item : Catalog->Items) {
    Index(spawnableByName, item->name, item);
    spawnableSet.push_back(item);
    if (!item->HasPriorName) continue;
    if (utf8::IsBlank(item->PriorName))
      throw ContentError(item->name + " has no prior name, but it indicates that it should have one");
    Index(spawnableByPriorName, item->PriorName, item);
  }
}

void CatalogBehaviour::ApplyModifications() {
  for (const auto& [modification, mod] : ModificationManager::Modifications()) {
    if (!mod || !IsComplete(modification)) continue;
    // Caught per modification, so one failure doesn't keep the rest out.
    try {
      AddModdedItem(modification, mod);
    } catch (const std::exception& error) {
      LogError("Error applying mod {}\n{}", mod->Name, error.what());
    }
  }
}

void CatalogBehaviour::AddModdedItem(const Modification& modification,
                                     const std::shared_ptr<ModMetaData>& mod) {
  // Prefab always comes from the original item, and so does the sprite unless a thumbnail is
  // given. The other fields are the modification's own, even when empty.
  const SpawnableAsset& original = *modification.OriginalItem;
  const auto item = MakeAsset<SpawnableAsset>();
  item->name = modification.NameOverride;
  item->RelevantModMetadata = mod;
  item->ViewSprite = modification.ThumbnailOverride ? modification.ThumbnailOverride : original.ViewSprite;
  item->Category = modification.CategoryOverride;
  item->Group = modification.GroupOverride;
  item->Description = modification.DescriptionOverride;
  item->NameToOrderBy = modification.NameToOrderByOverride;
  item->Prefab = original.Prefab;

  if (spawnableByName.contains(item->name))
    LogError("Spawnable name conflict! There is already a spawnable with the name \"{}\"", item->name);
  // Throws on a taken name before the other two containers are touched, so a refused item leaves
  // nothing behind in them.
  Index(spawnableByName, item->name, item);
  spawnableSet.push_back(item);
  modActionByAsset[item] = modification.AfterSpawn;
}

void CatalogBehaviour::InstantiateBackgroundScripts() {
  // Populate may run again, but the containers are made only the first time.
  if (std::exchange(backgroundScriptsInstantiated, true)) return;
  // A copy, since a script may register another as it is created.
  for (const TypeInfo* type : std::vector(ModificationManager::BackgroundScripts()))
    CreateObject("Background script container for " + type->name)->AddComponent(*type);
}

void CatalogBehaviour::RegisterBackgroundScript(const TypeInfo& type) {
  // Only the address is kept, so the type must outlive the list.
  ModificationManager::BackgroundScripts().push_back(&type);
}

Asset<SpawnableAsset> CatalogBehaviour::GetSpawnable(std::string_view name) const {
  const std::string key(name);
  // Current names win over prior ones, so an item that takes another's old name is the one found.
  // Null means that neither table has it.
  for (const ItemsByName* table : {&spawnableByName, &spawnableByPriorName}) {
    if (const auto found = table->find(key); found != table->end()) return found->second;
  }
  return nullptr;
}

std::shared_ptr<ModMetaData> CatalogBehaviour::GetModOfSpawnable(const Asset<SpawnableAsset>& item) const {
  // The game's own items are never keys here, so they give null.
  return modActionByAsset.contains(item) ? item->RelevantModMetadata : nullptr;
}

std::vector<Asset<SpawnableAsset>> CatalogBehaviour::ListedSpawnables() const {
  // Filtered as a copy, leaving spawnableSet whole. A hidden item is never listed, a locked one
  // only once ItemPersistence has its name.
  auto listed = spawnableSet;
  std::erase_if(listed, [](const Asset<SpawnableAsset>& item) {
    return !item->VisibleInCatalog || (item->IsLocked() && !ItemPersistence::Has(item->name));
  });
  // By name alone, unlike the order of IndexOwnItems, so modded items fall in among the game's
  // own.
  SortBy(listed, SortKey);
  return listed;
}

}  // namespace game
