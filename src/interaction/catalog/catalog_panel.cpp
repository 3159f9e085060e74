/*
 * Builds and drives the catalog panel: its category buttons, its item tiles, the search filter,
 * and its width and folding. CreateItemButtons remakes the tiles from ListedSpawnables and the
 * saved contraptions, then chooses the current page again so that listeners of CategoryChanged
 * catch up with the new tiles. Choosing a page and filtering both announce themselves and then
 * scroll to the top. The width is kept in the player's preferences, and the slide distance of the
 * panel has to be refitted whenever that width is set.
 */
#include <cmath>

#include "engine/platform/window.h"
#include "engine/render/text/utf8.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/controls/scroll_view.h"
#include "frontend/settings/preferences.h"
#include "interaction/catalog/catalog_behaviour.h"
#include "interaction/catalog/catalog_groups.h"
#include "interaction/catalog/category_buttons.h"
#include "interaction/catalog/item_button.h"
#include "interaction/dialogs/tooltip.h"
#include "interaction/dialogs/ui_sound.h"
#include "interaction/widgets/panel_animations.h"
#include "interaction/widgets/resize_handle.h"
#include "state/contraptions/contraption_serialiser.h"

namespace game {
namespace {

// Categories from this position on go into the dropdown instead of the bar.
constexpr size_t kMainCategoryCount = 9;
// Applies to the dropdown's rows, not to the bar.
constexpr int kButtonsPerRow = 10;

// Dropdown buttons are made inside rows that are still hidden, so the search for tooltips covers
// inactive objects too.
Ref<GameObject> InstantiateWithTooltips(const Asset<Prefab>& prefab, Ref<GameObject> parent,
                                        Ref<TooltipDisplayBehaviour> display) {
  const Ref<GameObject> made = Instantiate(prefab, parent);
  for (auto tooltip : made->GetComponentsInChildren<HasTooltipBehaviour>(Search::IncludeInactive))
    tooltip->tooltipDisplayBehaviour = display;
  return made;
}

}  // namespace

size_t CatalogBehaviour::ExtraCategoryCount() const {
  // The sizes are unsigned, so max keeps the subtraction from wrapping: 7 categories and no modded
  // ones give 9 - 9 = 0, while 12 and 2 modded give 2 + 12 - 9 = 5.
  return ModdedCatalog.size() + std::max(Catalog->Categories.size(), kMainCategoryCount) - kMainCategoryCount;
}

void CatalogBehaviour::CreateCategoryButtons() {
  std::vector<Asset<Category>> further;
  for (size_t i = 0; i < Catalog->Categories.size(); ++i) {
    if (i < kMainCategoryCount)
      AddCategoryButton(Catalog->Categories[i], CategoryContainer);
    else
      further.push_back(Catalog->Categories[i]);
  }
  // Without extra categories there is no dropdown button at all.
  if (ExtraCategoryCount() == 0) return;
  further.insert(further.end(), ModdedCatalog.begin(), ModdedCatalog.end());

  // A reference to the dropdown's own list, so the rows added below are the ones that its Drop
  // shows and hides.
  auto& rows = InstantiateWithTooltips(CustomDropDownPrefab, CategoryContainer, TooltipDisplay)
                   ->GetComponent<CatalogDropdownBehaviour>()
                   ->CategoryContainers;
  for (const Asset<Category>& category : further) {
    // A new row starts once the last is full: 25 categories fill rows of 10, 10 and 5. A category
    // refused by AddCategoryButton takes no place.
    if (rows.empty() || rows.back()->ChildCount() == kButtonsPerRow) {
      rows.push_back(Instantiate(CategoryContainerPrefab, CategoryContainer->Parent()));
      rows.back()->SetActive(false);
    }
    AddCategoryButton(category, rows.back());
  }
}

void CatalogBehaviour::AddCategoryButton(const Asset<Category>& category, Ref<GameObject> row) {
  if (!category || !category->Icon) {
    LogError("Attempt to create a non-existent category...");
    return;
  }
  const auto button = InstantiateWithTooltips(CategoryButtonPrefab, row, TooltipDisplay)
                          ->GetComponent<CategoryButtonBehaviour>();
  button->SetUp(category);
  // The page may have been chosen before its button existed, so the button takes up the mark here.
  if (category != selectedCategory) return;
  selectedCategoryButton = button;
  button->Mark(true);
}

// Ignores a category that is in neither list. The sender may be null, and then no button is
// marked.
void CatalogBehaviour::SetCategory(const Asset<Category>& category, Ref<CategoryButtonBehaviour> sender) {
  if (!Contains(Catalog->Categories, category) && !Contains(ModdedCatalog, category)) return;
  // Unmarked before the new one is marked, so choosing the same button again leaves it marked.
  if (selectedCategoryButton) selectedCategoryButton->Mark(false);
  selectedCategoryButton = sender;
  if (sender) sender->Mark(true);

  // Set before the event, because listeners such as CatalogHeading ask for the selected page.
  selectedCategory = category;
  CategoryChanged();
  ScrollToTop();
}

void CatalogBehaviour::CreateItemButtons() {
  // The exchange leaves items empty, ready for AddItemButton to fill again while the old tiles are
  // removed.
  for (Ref<ItemButtonBehaviour> button : std::exchange(items, {})) {
    // Switched off first, so the old tile is out of the way even if its removal takes effect
    // later.
    button->object->SetActive(false);
    Destroy(button->object);
  }
  for (const auto& item : ListedSpawnables()) AddItemButton()->SetUp(item);
  for (const auto& contraption : ContraptionSerialiser::GetAllContraptions())
    AddItemButton()->SetUp(contraption);

  // Runs once all the tiles exist, and before the page is shown.
  object->GetComponent<CatalogGroupSorter>()->SetItemsParent();
  SetCategory(selectedCategory, selectedCategoryButton);
  if (!SelectedItem && !spawnableSet.empty()) SetItem(spawnableSet.front());
  MarkSelectedButton();
  UISoundBehaviour::Refresh();
}

// The tile comes back blank and already listed in items, so the caller must call SetUp on it.
Ref<ItemButtonBehaviour> CatalogBehaviour::AddItemButton() {
  const Ref<GameObject> button = InstantiateWithTooltips(ItemButtonPrefab, ItemContainer, TooltipDisplay);
  return items.emplace_back(button->GetComponent<ItemButtonBehaviour>());
}

void CatalogBehaviour::MarkSelectedButton() {
  for (Ref<ItemButtonBehaviour> button : items) button->Mark(button->IsSelected());
}

// Tests the tiles of all pages, not just the chosen one. Matches gets lower-case text.
void CatalogBehaviour::SetFilter(const std::string& text) {
  const std::string wanted = utf8::ToLower(text);
  for (Ref<ItemButtonBehaviour> button : items) button->object->SetActive(button->Matches(wanted));
  // Raised after the loop, since CatalogHeading counts the tiles that are still switched on.
  FilterChanged();
  ScrollToTop();
}

void CatalogBehaviour::ScrollToTop() {
  // The layout is brought up to date first, so that the scroll position applies to the content's
  // new height.
  RectTransform::Of(*ItemContainer).RebuildLayout();
  ItemContainer->GetComponentInParent<ScrollView>()->SetPosition(1);
}

void CatalogBehaviour::LoadToyboxElementSize() {
  const Vec2 range = ResizableUIElementHandle->SizeRange;
  // An upright screen has room beside the tool bar only for the narrowest panel. It can still be widened.
  const Vec2 screen = window::Size();
  upright = screen.y > screen.x;
  // Upright, both ends of the clamp are the same: with a range of 300 to 800 and a stored 600, a
  // wide screen gives 600 and an upright one 300.
  const float widest = upright ? range.x : range.y;
  ResizableUIElementHandle->ToResize->SetWidth(
      Clamp(UserPreferenceManager::Current().ToyboxSizeOffset, range.x, widest));
  FitSlideToWidth();
}

void CatalogBehaviour::SaveToyboxElementSize() {
  FitSlideToWidth();
  const float width = ResizableUIElementHandle->ToResize->Width();
  float& stored = UserPreferenceManager::Current().ToyboxSizeOffset;
  // A difference of one unit or less isn't worth writing: 420.6 against a stored 420 saves
  // nothing.
  if (std::abs(width - stored) <= 1) return;
  stored = width;
  UserPreferenceManager::Save();
}

// Does nothing when the panel is already closed, is still moving or has no arrow. A click in the
// middle of the animation would otherwise turn it back.
void CatalogBehaviour::Fold() {
  if (!HidePanel->isOpen || HidePanel->IsPlaying() || !HidePanel->Arrow) return;
  // The tab's own click also turns its arrow and sounds, as the player's tap would.
  if (const Ref<Button> tab = HidePanel->Arrow->object->GetComponent<Button>()) tab->onClick();
}

void CatalogBehaviour::FitSlideToWidth() {
  const RectTransform& panel = *ResizableUIElementHandle->ToResize;
  // The width as scaled: 400 at a scale of 1.5 gives -600.
  HidePanel->Multiplier = -panel.Width() * panel.object->LocalScale().x;
}

}  // namespace game
