#pragma once

#include <optional>
#include <vector>

#include "interaction/catalog/spawnable_asset.h"

namespace engine {
class Text;
}

namespace game {

class ItemButtonBehaviour;

/// A foldable part of a page. The default group has no header, and serves every page.
class ItemsGroup : public Component {
 public:
  Asset<game::Group> Group;
  Ref<GameObject> Header;
  Ref<Text> groupName;
  Ref<GameObject> Arrow;
  Ref<GameObject> ItemsContent;
  /// The cells of its grid while it shows a saved contraption, whose tile has a strip of buttons besides
  /// its picture and name. 0 keeps the cells of the items.
  Vec2 ContraptionCellSize{0};

  bool DefaultGroup() const { return Group->Name == "Default"; }

  /// Forgets its buttons, and folds as it does at the start.
  void Init();
  void Add(Ref<ItemButtonBehaviour> button);
  /// Shows what it holds of the current page, or hides if it belongs to another.
  void CategoryChanged();
  /// Shows exactly if a search has left one of its buttons on.
  void FilterChanged();
  void Fold() { SetVisible(!isVisible); }
  void SetVisible(bool visible);

 private:
  void AnimateArrow(bool unfolded);
  void FitCells();

  std::vector<Ref<ItemButtonBehaviour>> buttons;
  bool isVisible = false;
  RoutineHandle turn;
  std::optional<Vec2> itemCellSize;
};

/// Beside the catalog: puts its buttons into their groups.
class CatalogGroupSorter : public Component {
 public:
  Asset<Prefab> GroupButtonPrefab;

  void Initialize();
  void SetItemsParent();
  /// Lays the page out afresh, and scrolls to its top.
  void RebuildUI();

 private:
  Ref<ItemsGroup> GroupOf(const ItemButtonBehaviour& button) const;

  std::vector<Ref<ItemsGroup>> itemsGroups;
  Ref<ItemsGroup> defaultGroup;
};

/// Has the buttons sorted again, once a frame at most, when the children of its object change.
class RefreshSourtGoupItemParents : public Component {
 public:
  Ref<CatalogGroupSorter> Sorter;

  void OnChildrenChanged() override { stale = true; }
  void OnAfterFrame() override;

 private:
  bool stale = false;
};

}  // namespace game
