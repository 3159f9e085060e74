/*
 * Sorts the item buttons into foldable groups and decides which of them show. The sorter makes one
 * view per group and connects it to the catalog's page and filter events. When the children of a
 * watched object change, a flag is set, and the end of that frame deals all buttons out again. A
 * page change shows buttons by page and fold state, while a search sets the buttons itself and the
 * group only follows.
 */
#include "interaction/catalog/catalog_groups.h"

#include <algorithm>

#include "engine/reflect/describe.h"
#include "engine/ui/layout/grid_layout.h"
#include "engine/ui/text.h"
#include "engine/ui/tween.h"
#include "frontend/localization/localization.h"
#include "interaction/catalog/catalog_behaviour.h"
#include "interaction/catalog/catalog_text.h"
#include "interaction/catalog/item_button.h"

namespace game {
namespace {

constexpr float kArrowTurnSeconds = 0.3f;

}  // namespace

COMPONENT(ItemsGroup) {
  type.Authored(FIELDS(Header, groupName, Arrow, ItemsContent, ContraptionCellSize));
  type.Runtime(FIELDS(Group));
  type.Operations(METHODS(Fold));
}

// Only the list is emptied; the button objects stay under their parent until Add moves them.
void ItemsGroup::Init() {
  buttons.clear();
  isVisible = Group->VisibleOnStart;
  Header->SetActive(!DefaultGroup());
}

void ItemsGroup::Add(Ref<ItemButtonBehaviour> button) {
  buttons.push_back(button);
  button->object->SetParent(ItemsContent, Keep::LocalPose);
}

void ItemsGroup::CategoryChanged() {
  const Asset<Category>& page = CatalogBehaviour::Main->SelectedCategory();
  const auto isOnPage = [&](Ref<ItemButtonBehaviour> button) { return button->IsOnPage(page); };
  object->SetActive((DefaultGroup() || Group->Category == page) && std::ranges::any_of(buttons, isOnPage));
  groupName->SetText(Translated(Group->Name));
  // Applies the fold state again, which also replaces what a search had left on or off.
  SetVisible(isVisible);
}

// Call it after switching buttons on or off, since only active ones count. One saved contraption
// is enough to enlarge the cells of the whole group.
void ItemsGroup::FitCells() {
  const Ref<GridLayout> grid = ItemsContent->GetComponent<GridLayout>();
  if (!grid || ContraptionCellSize == Vec2(0)) return;
  // Read once, before the first change, because later the grid may hold the contraption size.
  if (!itemCellSize) itemCellSize = grid->CellSize();
  const bool contraptions = std::ranges::any_of(buttons, [](Ref<ItemButtonBehaviour> button) {
    return button->Local && button->object->IsActiveSelf();
  });
  grid->SetCellSize(contraptions ? ContraptionCellSize : *itemCellSize);
}

void ItemsGroup::FilterChanged() {
  object->SetActive(std::ranges::any_of(buttons, [](auto button) { return button->object->IsActiveSelf(); }));
  FitCells();
  // Points the arrow as unfolded without touching isVisible, so the player's fold state returns
  // with the next page change.
  AnimateArrow(true);
}

void ItemsGroup::SetVisible(bool visible) {
  isVisible = visible;
  // The default group has no page of its own and takes the selected one.
  const Asset<Category>& page = DefaultGroup() ? CatalogBehaviour::Main->SelectedCategory() : Group->Category;
  for (Ref<ItemButtonBehaviour> button : buttons)
    button->object->SetActive(visible && button->IsOnPage(page));
  FitCells();
  AnimateArrow(visible);
}

void ItemsGroup::AnimateArrow(bool unfolded) {
  // Two turns at once would both set the angle. The new one starts from where the arrow stands, so
  // an interrupted turn at 90 goes on to 180 or back to 0.
  turn.Stop();
  turn = StartRoutine(Tween(Arrow->LocalRotation(), unfolded ? 180.f : 0.f, kArrowTurnSeconds,
                            [this](float angle) { Arrow->SetLocalRotation(angle); }));
}

COMPONENT(CatalogGroupSorter) {
  type.Authored(FIELDS(GroupButtonPrefab));
  type.Operations(METHODS(RebuildUI));
}

// Call it once, as each call adds another set of views. The catalog needs a group named "Default",
// whose view is used below without a check.
void CatalogGroupSorter::Initialize() {
  CatalogBehaviour& catalog = *CatalogBehaviour::Main;
  for (const Asset<Group>& group : catalog.Catalog->Groups) {
    if (!group) {
      LogError("Attempt to create a non-existent group...");
      continue;
    }
    const auto view = Instantiate(GroupButtonPrefab, catalog.ItemContainer)->GetComponent<ItemsGroup>();
    view->Group = group;
    catalog.CategoryChanged.Add(view.Get(), &ItemsGroup::CategoryChanged);
    catalog.FilterChanged.Add(view.Get(), &ItemsGroup::FilterChanged);
    OnLanguageChanged(view, [view] { view->groupName->SetText(Translated(view->Group->Name)); });
    itemsGroups.push_back(view);
    if (!defaultGroup && view->DefaultGroup()) defaultGroup = view;
  }
  // It has no header, so below another group it would look like a part of that.
  defaultGroup->object->SetSiblingIndex(0);
}

// The order matters: Init empties the lists, Add fills them, and CategoryChanged then judges the
// complete groups. Folds return to their starting state.
void CatalogGroupSorter::SetItemsParent() {
  if (itemsGroups.empty()) return;
  for (Ref<ItemsGroup> group : itemsGroups) group->Init();
  for (Ref<ItemButtonBehaviour> button : CatalogBehaviour::Main->ItemButtons()) GroupOf(*button)->Add(button);
  for (Ref<ItemsGroup> group : itemsGroups) group->CategoryChanged();
}

void CatalogGroupSorter::RebuildUI() {
  LogInfo("rebuild ui");
  CatalogBehaviour::Main->ScrollToTop();
}

// Contraption buttons without an item, and items whose group has no view, end up in the default
// group.
Ref<ItemsGroup> CatalogGroupSorter::GroupOf(const ItemButtonBehaviour& button) const {
  for (Ref<ItemsGroup> group : itemsGroups) {
    if (button.Item && button.Item->Group == group->Group) return group;
  }
  return defaultGroup;
}

COMPONENT(RefreshSourtGoupItemParents) { type.Authored(FIELDS(Sorter)); }

void RefreshSourtGoupItemParents::OnAfterFrame() {
  if (!stale) return;
  Sorter->SetItemsParent();
  // Cleared after the sorting, so that changes reported while the buttons are being moved do not
  // cause another round.
  stale = false;
}

}  // namespace game
