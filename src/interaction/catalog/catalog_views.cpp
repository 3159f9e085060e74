/*
 * Holds the parts of the interface that follow the catalog: the fold and hide keys, the view of
 * the selection, the heading and the search field. Apart from the toggle, which polls its keys in
 * each frame, they subscribe to the catalog's events on their first frame and redraw from its
 * current state. The search field also blocks world input for as long as it is being typed in.
 */
#include "interaction/catalog/catalog_views.h"

#include <algorithm>

#include "core/global.h"
#include "engine/reflect/describe.h"
#include "engine/render/sprite.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/input_field.h"
#include "engine/ui/text.h"
#include "frontend/localization/localization.h"
#include "interaction/catalog/catalog_behaviour.h"
#include "interaction/catalog/catalog_text.h"
#include "interaction/catalog/item_button.h"
#include "interaction/input/input_system.h"
#include "interaction/tools/input_gates.h"
#include "interaction/widgets/resize_handle.h"
#include "state/contraptions/contraption_sprite_storage.h"

namespace game {
namespace {

constexpr float kFoldTolerance = 0.001f;

}  // namespace

COMPONENT(CatalogToggleBehaviour) { type.Authored(FIELDS(Canvas, ToToggle, ToggledOn, speed)); }

// The pause menu shows the canvas even while the interface is hidden, and closing it goes back to
// UiEnabled.
void CatalogToggleBehaviour::OnFirstFrame() {
  Global::main->PauseMenuToggled.Add(
      this, [this](bool open) { Canvas->enabled = open || Global::main->UiEnabled; });
}

void CatalogToggleBehaviour::UpdateUiVisibility() { Canvas->enabled = Global::main->UiEnabled; }

void CatalogToggleBehaviour::OnFrame() {
  if (IsWorldInputBlocked()) return;
  if (InputSystem::Up("toggleUi")) {
    Global::main->UiEnabled = !Global::main->UiEnabled;
    Global::main->OnUiToggle();
    UpdateUiVisibility();
  }
  // With the canvas hidden, the fold key is ignored and a fold under way waits.
  if (!Canvas->enabled) return;

  if (IsToyboxToggled()) {
    ToggledOn = !ToggledOn;
    // The resize handle goes at once, while the panel itself takes several frames to shrink.
    CatalogBehaviour::Main->ResizableUIElementHandle->object->SetActive(ToggledOn);
  }
  const float target = ToggledOn ? 1 : 0;
  const float scale = ToToggle->LocalScale().x;
  if (scale == target) return;
  // Each frame covers a share of what is left, so the target would hardly be met exactly. Folding
  // at a speed of 0.7 goes 1, 0.3, 0.09, 0.027 and so on to 0.000729, which is within the
  // tolerance, and the next frame sets 0.
  ToToggle->SetLocalScale(
      {std::abs(target - scale) < kFoldTolerance ? target : Lerp(scale, target, speed), 1});
}

COMPONENT(ToyStatusView) { type.Authored(FIELDS(Image, Name, Description)); }

void ToyStatusView::OnFirstFrame() {
  CatalogBehaviour::Main->SelectionChanged.Add(this, &ToyStatusView::Show);
  OnLanguageChanged(this, [this] { Show(); });
  Show();
}

void ToyStatusView::Show() {
  const CatalogBehaviour& catalog = *CatalogBehaviour::Main;
  // With nothing selected the whole view is hidden, and its old contents stay unseen.
  object->SetActive(catalog.HasSelection());
  if (const auto& item = catalog.SelectedItem) {
    Image->sprite = item->ViewSprite;
    Name->SetText(Translated(item->name));
    Description->SetText(DescriptionOf(item->name, item->Description));
  } else if (catalog.SelectedContraption) {
    Image->sprite = ContraptionSpriteStorage::GetFor(*catalog.SelectedContraptionMetaData);
    // The contraption's own display name is shown as it stands, without translation.
    Name->SetText(catalog.SelectedContraptionMetaData->DisplayName);
    Description->SetText("");
  }
}

COMPONENT(CatalogHeading) { type.Authored(FIELDS(Title, EmptyNote)); }

void CatalogHeading::OnFirstFrame() {
  CatalogBehaviour::Main->CategoryChanged.Add(this, [this] { Show(false); });
  CatalogBehaviour::Main->FilterChanged.Add(this, [this] { Show(true); });
  // Repeats the last mode, so a change of language doesn't turn a search heading back into a page
  // name.
  OnLanguageChanged(this, [this] { Show(searching); });
  Show(false);
}

void CatalogHeading::Show(bool forSearch) {
  searching = forSearch;
  const CatalogBehaviour& catalog = *CatalogBehaviour::Main;
  const Asset<Category>& page = catalog.SelectedCategory();
  // Before a page is chosen, the heading stays as it was.
  if (!page) return;
  Title->SetText(Translated(searching ? "All items" : page->name));
  // A search looks at the switch that SetFilter sets on each tile, across all pages. Otherwise it
  // is the tiles' own page that counts. The note appears when no tile qualifies.
  EmptyNote->SetActive(std::ranges::none_of(catalog.ItemButtons(), [&](Ref<ItemButtonBehaviour> button) {
    return searching ? button->object->IsActiveSelf() : button->IsOnPage(page);
  }));
}

COMPONENT(CatalogSearchField) {}

void CatalogSearchField::OnFirstFrame() {
  field = object->GetComponent<InputField>();
  field->onSelect.Add(this, [this] { SetBlocking(true); });
  field->onDeselect.Add(this, [this] {
    // If the routine can't start, the keys are released at once, or they would stay blocked.
    if (!StartRoutine(ReleaseKeys())) SetBlocking(false);
  });
  // Cleared without a change notice, so that choosing a page isn't taken for a new search.
  CatalogBehaviour::Main->CategoryChanged.Add(this, [this] { field->SetTextWithoutNotify(""); });
}

Routine CatalogSearchField::ReleaseKeys() {
  // Not before the frame is over, or the Escape that left the field would open the pause menu too.
  co_await EndOfFrame();
  // Asked again here, since the field may have been selected anew within the same frame.
  SetBlocking(field->IsSelected());
}

void CatalogSearchField::SetBlocking(bool on) {
  // Acts only on a change, so each blocker added is removed exactly once, also when OnDestroy
  // follows a normal release. Global may already be gone by then.
  if (std::exchange(blocking, on) == on || !Global::main) return;
  if (on)
    Global::main->AddUiBlocker();
  else
    Global::main->RemoveUiBlocker();
}

}  // namespace game
