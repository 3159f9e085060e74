/*
 * Fills in one catalog tile and passes pointer input on it to the catalog. One of the two SetUp
 * overloads sets either Item or Local, and the later methods branch on which of them is there.
 * Both overloads also build the lower-case text that Matches searches. Selection and drags end at
 * CatalogBehaviour::Main, which has to exist by the time the tile is asked about its state or
 * pressed.
 */
#include "interaction/catalog/item_button.h"

#include "engine/reflect/describe.h"
#include "engine/render/sprite.h"
#include "engine/render/text/utf8.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "frontend/localization/localization.h"
#include "interaction/catalog/catalog_behaviour.h"
#include "interaction/catalog/catalog_text.h"
#include "interaction/catalog/contraption_buttons.h"
#include "interaction/catalog/contraption_dialogs.h"
#include "interaction/dialogs/dialog_box.h"
#include "interaction/dialogs/tooltip.h"
#include "interaction/dialogs/ui_sound.h"
#include "state/contraptions/contraption_sprite_storage.h"

namespace game {
namespace {

/// Canvas units at the bottom of a saved contraption's tile that its buttons take, under its name.
constexpr float kButtonStrip = 52;

}  // namespace

COMPONENT(ItemButtonBehaviour) {
  type.Authored(FIELDS(Picture, Label, Highlight));
  type.Authored(FIELDS(Incompatible, RemoveButton, PublishButton, WorkshopButton, InfoButton));
  type.Runtime(FIELDS(Item, Local));
  type.Operations(METHODS(ShowInfoDialog, SetDragItem, OpenWorkshop));
  type.Receives<msg::PointerDown>(&ItemButtonBehaviour::Select);
  type.Receives<msg::PointerBeginDrag>(&ItemButtonBehaviour::BeginDrag);
  type.Receives<msg::PointerDrag>(&ItemButtonBehaviour::Drag);
  type.Receives<msg::PointerEndDrag>(&ItemButtonBehaviour::EndDrag);
}

void ItemButtonBehaviour::SetUp(Asset<SpawnableAsset> item) {
  Item = std::move(item);
  object->SetName(Item->name + " tile");
  Picture->sprite = Item->ViewSprite;
  Relabel();
  // The texts that depend on the language are all made in Relabel, so running it again is enough
  // to switch them. Name and picture stay as they are.
  OnLanguageChanged(this, [this] { Relabel(); });
}

// Works for an item's tile only, since it reads Item without a check. A contraption's tile never
// registers it for language changes.
void ItemButtonBehaviour::Relabel() {
  const std::string name = Translated(Item->name);
  const std::string page = Item->Category ? Item->Category->name : "";
  Label->SetText(name);
  object->GetComponent<HasTooltipBehaviour>()->Text = TooltipOf(Item->name, Item->Description);
  // Holds the untranslated name and page first, then the translated pair on a second line, so a
  // search succeeds in either language. An item "Brick" on the page "Blocks", translated as
  // "Ziegel" and "Bau", gives "brickblocks" and "ziegelbau". Without a category the page adds
  // nothing of its own to the first line.
  searchText = utf8::ToLower(fmt::format("{}{}\n{}{}", Item->name, page, name, Translated(page)));
}

// The name was given by the player's save and is not translated, so nothing here follows the
// language. Call it once for a tile: the layout at the end is raised from its present values, and
// a second call would raise it by another 52 units.
void ItemButtonBehaviour::SetUp(std::shared_ptr<ContraptionMetaData> contraption) {
  Local = std::move(contraption);
  object->SetName(Local->DisplayName + " tile");
  Picture->sprite = ContraptionSpriteStorage::GetFor(*Local);
  Label->SetText(Local->DisplayName);
  searchText = utf8::ToLower(Local->DisplayName);

  std::string& tooltip = object->GetComponent<HasTooltipBehaviour>()->Text;
  tooltip = fmt::format("<b>{}</b>\nSaved in version {}", Local->DisplayName, Local->Version);
  if (!Local->IsCurrentVersion())
    tooltip += "\n<color=\"yellow\">This save is from a different version. This might cause issues.";

  Incompatible->SetActive(!Local->IsCurrentVersion());
  RemoveButton->SetActive(true);
  // The delete button works from its own fields, so they have to be filled in for each tile.
  const auto remove = RemoveButton->GetComponent<DeleteContraptionButtonBehaviour>();
  remove->ContraptionMetaData = Local;
  remove->PublishedFileId = Local->PublishedFileID;
  // Publish and workshop depend on the same test with opposite results, so exactly one of the two
  // shows.
  PublishButton->SetActive(!Local->IsWorkshopItem());
  WorkshopButton->SetActive(Local->IsWorkshopItem());
  InfoButton->SetActive(true);

  // The buttons stand in a strip of their own, so that the picture shows whole above the name.
  RectTransform& picture = RectTransform::Of(*Picture->object);
  RectTransform& label = RectTransform::Of(*Label->object);
  RectTransform& warning = RectTransform::Of(*Incompatible);
  // Takes the margin by value and returns the changed copy. A bottom margin of 8 becomes 60, and
  // the other three sides stay.
  const auto raised = [](Insets margin) {
    margin.bottom += kButtonStrip;
    return margin;
  };
  picture.SetMargin(raised(picture.Margin()));
  label.SetMargin(raised(label.Margin()));
  // The warning is moved as a whole by the same 52 units, whereas picture and label make room
  // through their bottom margin.
  warning.SetOffset(warning.Offset() + Vec2(0, kButtonStrip));
}

// Compares identity, not content: two metadata objects that describe equal saves are still
// different selections. For a contraption the catalog must also hold the loaded contraption, as
// metadata alone does not count as a selection.
bool ItemButtonBehaviour::IsSelected() const {
  const CatalogBehaviour& catalog = *CatalogBehaviour::Main;
  if (Item) return Item == catalog.SelectedItem;
  return catalog.SelectedContraption && Local == catalog.SelectedContraptionMetaData;
}

// Saved contraptions have no category of their own and all belong to the catalog's LocalCategory.
bool ItemButtonBehaviour::IsOnPage(const Asset<Category>& page) const {
  return page == (Item ? Item->Category : CatalogBehaviour::Main->LocalCategory);
}

// Does nothing while a dialog is open. An item goes to the catalog directly, but a contraption may
// first raise a question about missing mods, so it need not be selected yet when this returns.
void ItemButtonBehaviour::Select() {
  if (DialogBox::IsAnyDialogboxOpen()) return;
  if (Item)
    CatalogBehaviour::Main->SetItem(Item);
  else
    SelectContraption(Local);
}

void ItemButtonBehaviour::SetDragItem() { CatalogBehaviour::Main->SetItem(Item); }

// The info button is only switched on for contraptions, but this is also a registered operation.
// Called on an item's tile, it logs an error and plays the error sound instead of opening a
// dialog.
void ItemButtonBehaviour::ShowInfoDialog() {
  if (Local) return ShowContraptionInfo(*Local);
  LogError("Attempt to view information of a catalog item that isn't a contraption.");
  UISoundBehaviour::Main->Error();
}

// The tile keeps no drag state. It hands itself and the event to the catalog at the start, during
// and at the end of the drag.
void ItemButtonBehaviour::BeginDrag(const PointerEvent& event) {
  CatalogBehaviour::Main->OnUiDragChanged(this, event);
}
void ItemButtonBehaviour::Drag(const PointerEvent& event) { CatalogBehaviour::Main->OnUiDrag(this, event); }
void ItemButtonBehaviour::EndDrag(const PointerEvent& event) {
  CatalogBehaviour::Main->OnUiDragEnd(this, event);
}

}  // namespace game
