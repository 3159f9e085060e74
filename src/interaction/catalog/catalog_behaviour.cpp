/*
 * Starts the catalog up, watches it each frame and changes the selection. The first frame sizes
 * the panel, fills the index, and then builds page buttons, groups and item buttons, in that
 * order. Later frames resize the panel when the screen turns and pass spawn keys on while
 * something is selected. Both setters finish by raising SelectionChanged, through which the
 * buttons learn which of them to mark.
 */
#include "interaction/catalog/catalog_behaviour.h"

#include "engine/platform/window.h"
#include "engine/reflect/describe.h"
#include "interaction/catalog/catalog_groups.h"
#include "interaction/catalog/item_button.h"
#include "interaction/catalog/spawnable_outline.h"
#include "interaction/dialogs/notifications.h"
#include "interaction/dialogs/tooltip.h"
#include "interaction/tools/bar/tool_bar.h"
#include "interaction/tools/input_gates.h"
#include "interaction/widgets/panel_animations.h"
#include "interaction/widgets/resize_handle.h"
#include "world/environment/environment_settings_controller.h"
#include "world/secrets/item_persistence.h"

namespace game {

ASSET(CatalogData) {
  type.Authored(FIELDS(Categories, Groups));
  type.Runtime(FIELDS(Items));
}

COMPONENT(CatalogBehaviour) {
  type.Authored(FIELDS(Catalog, LocalCategory, AutomaticallyPopulateCatalog, SpawnableOutline));
  type.Runtime(FIELDS(ModdedCatalog, SelectedItem, SelectedContraption, SelectedContraptionMetaData,
                      SelectionChanged, CategoryChanged, FilterChanged, OnUiDragChanged, OnUiDrag,
                      OnUiDragEnd));
  type.Authored(
      FIELDS(ItemContainer, CategoryContainer, HidePanel, TooltipDisplay, ResizableUIElementHandle));
  type.Authored(
      FIELDS(CategoryButtonPrefab, CustomDropDownPrefab, CategoryContainerPrefab, ItemButtonPrefab));
  type.Operations(METHODS(SetFilter, SaveToyboxElementSize));
}

// Other components read Main in their own first frame, so it is set here already.
void CatalogBehaviour::OnCreate() { Main = this; }

void CatalogBehaviour::OnFirstFrame() {
  LoadToyboxElementSize();
  NotificationControllerBehaviour::StayBeside(ResizableUIElementHandle->ToResize);
  EnvironmentSettingsController::StayBeside(ResizableUIElementHandle->ToResize);
  ToolBarGenerator::StayBeside(ResizableUIElementHandle->ToResize);
  // Opened upright beside a panel widened past the room it needs, the environment panel takes the place.
  if (const Ref<EnvironmentSettingsController> environment = EnvironmentSettingsController::Main)
    environment->Shown.Add(this, [this, environment] {
      if (!environment->HasRoomBeside()) Fold();
    });
  ItemPersistence::Deserialise();
  if (AutomaticallyPopulateCatalog) Populate();
  SelectionChanged.Add(this, &CatalogBehaviour::MarkSelectedButton);
  // Throws if the catalog has no pages.
  selectedCategory = Catalog->Categories.at(0);
  CreateCategoryButtons();
  // Makes the groups and subscribes them to the page and filter events, before there are buttons
  // to sort into them.
  object->GetComponent<CatalogGroupSorter>()->Initialize();
  CreateItemButtons();
}

void CatalogBehaviour::OnFrame() {
  // A phone turned upright would otherwise keep a panel as wide as lying down, over the bar at the top.
  if (const Vec2 screen = window::Size(); (screen.y > screen.x) != upright) LoadToyboxElementSize();
  if (HasSelection() && !IsWorldInputBlocked()) HandleSpawnKeys();
}

// The other kind of choice is cleared before the event, so listeners never see both. The
// contraption's metadata stays as it was, and means something only while a contraption is
// selected.
void CatalogBehaviour::SetItem(const Asset<SpawnableAsset>& item) {
  if (!Contains(spawnableSet, item)) return;
  SelectedItem = item;
  SelectedContraption = nullptr;
  SelectionChanged();
}

// Null clears the whole selection, and listeners are still told.
void CatalogBehaviour::SetContraption(std::shared_ptr<const Contraption> contraption) {
  SelectedItem = nullptr;
  SelectedContraption = std::move(contraption);
  SelectionChanged();
}

}  // namespace game
