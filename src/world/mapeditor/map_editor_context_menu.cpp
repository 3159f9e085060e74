/*
 * Runs the selection's menu on a snapshot: Show copies what is selected and gathers the objects
 * that can be deleted, OnFrame drops the dead ones and sets which buttons are usable, and
 * DeleteAction deletes the rest and hides the menu.
 */
#include "world/mapeditor/map_editor_context_menu.h"

#include "engine/reflect/describe.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/event_system.h"
#include "interaction/dialogs/popup_placement.h"
#include "interaction/dialogs/tooltip.h"
#include "world/mapeditor/map_editor_selection.h"

namespace game {
namespace {

/// The entry's label dims itself to match. As in the sandbox's menu, an entry that cannot be used does
/// not explain itself either.
void SetUsable(const Ref<Button>& button, bool usable) {
  if (!button) return;
  button->SetInteractable(usable);
  if (const Ref<HasTooltipBehaviour> tooltip = button->object->GetComponent<HasTooltipBehaviour>())
    tooltip->enabled = usable;
}

}  // namespace

COMPONENT(MapEditorContextMenuBehaviour) {
  type.Authored(FIELDS(DeleteButton, CopyButton, PasteButton, PropertiesButton));
  type.Runtime(FIELDS(selectablesWhenShown, selectedObjects));
  type.Operations(METHODS(Hide, DeleteAction));
}

void MapEditorContextMenuBehaviour::OnFirstFrame() {
  if (DeleteButton) DeleteButton->onClick.Add(this, [this] { DeleteAction(); });
  Hide();
}

void MapEditorContextMenuBehaviour::Show(Vec2 point) {
  object->SetActive(true);
  PlaceOnScreen(*object, point);
  const Ref<MapEditorSelectionManager> manager = MapEditorSelectionManager::Instance;
  // A copy, so that a selection changed while the menu is open does not change what DeleteAction
  // deletes.
  selectablesWhenShown = manager ? manager->CurrentlySelected : std::vector<Ref<MapEditorSelectable>>{};
  selectedObjects.clear();
  // A selectable without a MapEditorObjectBehaviour is left out, so a selection of nothing else
  // leaves Delete unusable.
  for (Ref<MapEditorSelectable> selectable : selectablesWhenShown)
    if (selectable)
      if (const auto deletable = selectable->object->GetComponent<MapEditorObjectBehaviour>())
        selectedObjects.push_back(deletable);
  // Run at once so that the buttons match the new list instead of the state from the last showing.
  OnFrame();
}

void MapEditorContextMenuBehaviour::Hide() { object->SetActive(false); }

bool MapEditorContextMenuBehaviour::HasFocus() const {
  // Climbs from the focused element through its parents, so focus on a button inside the menu
  // counts. Without any focus the loop does not run.
  for (Ref<GameObject> focus = ui::Selected(); focus; focus = focus->Parent())
    if (focus == object) return true;
  return false;
}

void MapEditorContextMenuBehaviour::OnFrame() {
  // An object can go away while the menu is open. One that is being destroyed may still have a
  // valid reference, hence the second test.
  std::erase_if(selectedObjects, [](Ref<MapEditorObjectBehaviour> o) { return !o || o->IsBeingDestroyed(); });
  const bool any = !selectedObjects.empty();
  SetUsable(DeleteButton, any);
  SetUsable(CopyButton, any);
  SetUsable(PasteButton, false);
}

void MapEditorContextMenuBehaviour::DeleteAction() {
  for (Ref<MapEditorObjectBehaviour> deletable : selectedObjects)
    if (deletable) deletable->Delete();
  selectedObjects.clear();
  Hide();
}

}  // namespace game
