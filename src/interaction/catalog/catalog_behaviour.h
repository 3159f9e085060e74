#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/ui/pointer.h"
#include "interaction/catalog/catalog_data.h"

namespace game {

class CategoryButtonBehaviour;
class HidePanel;
class ItemButtonBehaviour;
class ResizableUIElementHandle;
class SpawnableOutlineBehaviour;
class TooltipDisplayBehaviour;
struct Contraption;
struct ContraptionMetaData;
struct Modification;

/// Knows every item, holds the player's choice among them, and is where every spawn starts.
class CatalogBehaviour : public Component {
 public:
  static inline Ref<CatalogBehaviour> Main;

  void OnCreate() override;
  void OnFirstFrame() override;
  void OnFrame() override;

  // ---- The index (catalog_index.cpp). It exists from the first frame on.

  Asset<CatalogData> Catalog;
  /// The page of the saved contraptions.
  Asset<Category> LocalCategory;
  /// The pages that mods have added.
  std::vector<Asset<Category>> ModdedCatalog;
  bool AutomaticallyPopulateCatalog = true;

  /// Indexes everything under "SpawnableAssets", then runs the mods and adds their items. Throws if two of
  /// the game's own items share a name.
  void Populate();
  /// By its name or, failing that, a former name; none if there is no such item.
  Asset<SpawnableAsset> GetSpawnable(std::string_view name) const;
  /// Null for the game's own items.
  std::shared_ptr<ModMetaData> GetModOfSpawnable(const Asset<SpawnableAsset>& item) const;
  /// Hidden ones too: the game's own, then the mods'.
  const std::vector<Asset<SpawnableAsset>>& Spawnables() const { return spawnableSet; }
  /// Those that the player can see, in the order of their buttons.
  std::vector<Asset<SpawnableAsset>> ListedSpawnables() const;
  static void RegisterBackgroundScript(const TypeInfo& type);

  // ---- The selection: an item or a contraption, never both

  Asset<SpawnableAsset> SelectedItem;
  std::shared_ptr<const Contraption> SelectedContraption;
  std::shared_ptr<ContraptionMetaData> SelectedContraptionMetaData;
  Event<> SelectionChanged;

  /// Ignores an item that is not in the index.
  void SetItem(const Asset<SpawnableAsset>& item);
  /// Set `SelectedContraptionMetaData` first.
  void SetContraption(std::shared_ptr<const Contraption> contraption);
  bool HasSelection() const { return SelectedItem || SelectedContraption; }

  // ---- Spawning (catalog_spawning.cpp)

  /// Cleared by a mod's after-spawn action that wants to keep the `RemoveWhenModded` parts.
  static inline bool ShouldRemoveToRemoveWhenModded = true;
  Ref<SpawnableOutlineBehaviour> SpawnableOutline;

  /// The root of every item that was spawned or rebuilt. Destroyed ones stay in the list.
  static std::vector<Ref<GameObject>>& SpawnedObjects();

  /// These three spawn at the pointer, and can be undone.
  Ref<GameObject> Spawn(const Asset<SpawnableAsset>& item, bool flipped);
  void Spawn(const Contraption& contraption, bool flipped);
  void SpawnSelection(bool flipped);
  Ref<GameObject> SpawnAt(const Asset<SpawnableAsset>& item, Vec2 position, bool flipped);

  /// Lets the item's mod change a new instance, and tells everyone of the spawn.
  static void PerformMod(const Asset<SpawnableAsset>& item, Ref<GameObject> instance);
  /// Does nothing for an unknown name.
  static void PerformMod(std::string_view itemName, Ref<GameObject> instance);

  void ShowContraptionOutline(bool flipped);
  void HideContraptionOutline();
  /// For each frame in which a spawn is being aimed: a contraption's outline appears after a moment.
  void HoldSpawn(bool flipped);
  void RestartSpawnHold() { secondsSpawnKeyHeld = 0; }

  // ---- The panel (catalog_panel.cpp)

  /// The content of the scroll view.
  Ref<GameObject> ItemContainer;
  Ref<GameObject> CategoryContainer;
  Ref<game::HidePanel> HidePanel;
  /// None stands for the scene's floating box.
  Ref<TooltipDisplayBehaviour> TooltipDisplay;
  Asset<Prefab> CategoryButtonPrefab;
  Asset<Prefab> CustomDropDownPrefab;
  Asset<Prefab> CategoryContainerPrefab;
  Asset<Prefab> ItemButtonPrefab;
  Ref<game::ResizableUIElementHandle> ResizableUIElementHandle;

  Event<> CategoryChanged;
  /// A search has decided which buttons show.
  Event<> FilterChanged;
  /// A drag of an item button begins, moves or ends.
  Event<Ref<ItemButtonBehaviour>, PointerEvent> OnUiDragChanged;
  Event<Ref<ItemButtonBehaviour>, PointerEvent> OnUiDrag;
  Event<Ref<ItemButtonBehaviour>, PointerEvent> OnUiDragEnd;

  /// Call it whenever a contraption was saved or deleted.
  void CreateItemButtons();
  /// The items, then the contraptions.
  const std::vector<Ref<ItemButtonBehaviour>>& ItemButtons() const { return items; }

  const Asset<Category>& SelectedCategory() const { return selectedCategory; }
  /// Ignores a page that the catalog does not have. Only a `sender` is marked on the bar.
  void SetCategory(const Asset<Category>& category, Ref<CategoryButtonBehaviour> sender = nullptr);
  /// Shows the matches of all pages, until a page is chosen again.
  void SetFilter(const std::string& text);
  void ScrollToTop();
  /// How many pages have their button in the drop-down rather than on the bar.
  size_t ExtraCategoryCount() const;

  void LoadToyboxElementSize();
  void SaveToyboxElementSize();
  /// Slides the panel away as a tap on its tab does, unless it is away or on its way already.
  void Fold();

 private:
  using ItemsByName = std::unordered_map<std::string, Asset<SpawnableAsset>>;

  void IndexOwnItems();
  void ApplyModifications();
  void AddModdedItem(const Modification& modification, const std::shared_ptr<ModMetaData>& mod);
  void InstantiateBackgroundScripts();
  void HandleSpawnKeys();
  void RunAfterSpawn(const Asset<SpawnableAsset>& item, Ref<GameObject> instance);
  void CreateCategoryButtons();
  void AddCategoryButton(const Asset<Category>& category, Ref<GameObject> row);
  Ref<ItemButtonBehaviour> AddItemButton();
  void MarkSelectedButton();
  void FitSlideToWidth();

  std::vector<Asset<SpawnableAsset>> spawnableSet;
  ItemsByName spawnableByName;
  ItemsByName spawnableByPriorName;
  std::unordered_map<Asset<SpawnableAsset>, std::function<void(Ref<GameObject>)>> modActionByAsset;
  bool backgroundScriptsInstantiated = false;
  float secondsSpawnKeyHeld = 0;

  std::vector<Ref<ItemButtonBehaviour>> items;
  Asset<Category> selectedCategory;
  Ref<CategoryButtonBehaviour> selectedCategoryButton;
  /// Whether the screen was taller than wide when the panel was last sized.
  bool upright = false;
};

}  // namespace game
