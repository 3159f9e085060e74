#pragma once

#include <memory>
#include <string>

#include "interaction/catalog/spawnable_asset.h"

namespace engine {
class Image;
class Text;
struct PointerEvent;
}  // namespace engine

namespace game {

struct ContraptionMetaData;

/// A tile of the catalog. Pressing it selects its item or saved contraption.
class ItemButtonBehaviour : public Component {
 public:
  /// It has one of these two.
  Asset<SpawnableAsset> Item;
  std::shared_ptr<ContraptionMetaData> Local;

  Ref<Image> Picture;
  Ref<Text> Label;
  /// Shown while it is the selected one.
  Ref<GameObject> Highlight;
  // Inactive, except on a contraption's tile.
  Ref<GameObject> Incompatible;
  Ref<GameObject> RemoveButton;
  Ref<GameObject> PublishButton;
  Ref<GameObject> WorkshopButton;
  Ref<GameObject> InfoButton;

  void SetUp(Asset<SpawnableAsset> item);
  void SetUp(std::shared_ptr<ContraptionMetaData> contraption);

  bool IsSelected() const;
  void Mark(bool selected) { Highlight->SetActive(selected); }
  bool IsOnPage(const Asset<Category>& page) const;
  /// `text` is in lower case.
  bool Matches(const std::string& text) const { return searchText.find(text) != std::string::npos; }

  void Select();
  void ShowInfoDialog();
  /// Obsolete: `Select` does the same for an item.
  void SetDragItem();
  /// There is no workshop to open.
  void OpenWorkshop() {}

  void BeginDrag(const PointerEvent& event);
  void Drag(const PointerEvent& event);
  void EndDrag(const PointerEvent& event);

 private:
  void Relabel();

  std::string searchText;
};

}  // namespace game
