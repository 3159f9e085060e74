/*
 * Turns key presses into actions on the pause menu, the game's time, the catalog and the context
 * menu. HandlePauseKeys covers the keys that must also work while the pause menu is open.
 * HandleHotKeys does nothing while that menu, a dialog box or a UI block is active, so its keys
 * act only during play. Entries of the context menu are run through the menu's own conditions and
 * actions, so a key and a click follow the same rules.
 */
#include "core/global.h"
#include "core/physical/physical_behaviour.h"
#include "engine/input/input.h"
#include "engine/ui/event_system.h"
#include "frontend/settings/preferences.h"
#include "frontend/settings/trigger_editor.h"
#include "frontend/shell/menu_controller.h"
#include "interaction/arrange/layer_editor.h"
#include "interaction/catalog/catalog_behaviour.h"
#include "interaction/catalog/catalog_data.h"
#include "interaction/context_menu/context_menu.h"
#include "interaction/dialogs/dialog_box.h"
#include "interaction/dialogs/notifications.h"
#include "interaction/dialogs/ui_sound.h"
#include "interaction/input/input_system.h"
#include "interaction/selection/resize_handles.h"
#include "interaction/selection/selection_controller.h"
#include "state/serialise_instructions.h"

namespace game {
namespace {

bool IsOnMainPage() {
  const Ref<GameObject> page = MenuController::main ? MenuController::main->CurrentPage() : nullptr;
  return page && page->Name() == "Main";
}

/// Escape closes the resize gizmo and the arrange panel first.
bool IsPauseKeyTaken() {
  const bool isResizing = ResizeHandles::main && ResizeHandles::main->object->IsActive();
  // This asks for the Escape key itself, not the "pause" binding, so pause bound to another key
  // still opens the menu while the gizmo is active.
  return input::Pressed(Key::Escape) && (isResizing || LayerEditorController::IsOpen());
}

/// Does what an entry of the context menu does, if that entry could be used now.
void UseMenuEntry(bool (ContextMenuBehaviour::*condition)(), void (ContextMenuBehaviour::*action)()) {
  ContextMenuBehaviour& menu = *ContextMenuBehaviour::Instance;
  if (!(menu.*condition)()) return;
  // The condition is checked before this, so a refused key neither flashes the menu nor makes a
  // sound.
  menu.Show(input::PointerPosition());
  (menu.*action)();
  menu.Hide();
  UISoundBehaviour::Main->Blip();
}

void PickItemUnderPointer() {
  const auto hovered = SelectionController::Main ? SelectionController::Main->CurrentlyUnderMouse() : nullptr;
  // The pointer may be over one part of a larger item, so the spawn record is searched for up the
  // hierarchy.
  const auto origin = hovered ? hovered->object->GetComponentInParent<SerialiseInstructions>() : nullptr;
  if (!origin || !origin->OriginalSpawnableAsset) return;
  CatalogBehaviour::Main->SetItem(origin->OriginalSpawnableAsset);
  UISoundBehaviour::Main->Blip();
  CatalogBehaviour::Main->SetCategory(origin->OriginalSpawnableAsset->Category);
}

void ToggleHoveringHighlights() {
  // A reference into the live preferences, so the flip takes effect at once and Save stores it.
  bool& shown = UserPreferenceManager::Current().ShowOutlines;
  shown = !shown;
  NotificationControllerBehaviour::Show(
      fmt::format("Hovering highlights have been {}", shown ? "enabled" : "disabled"));
  UserPreferenceManager::Save();
}

}  // namespace

void Global::HandlePauseKeys() {
  const bool isPausePressed = InputSystem::Down("pause");
  if (TriggerEditorBehaviour::IsBeingEdited || ActiveUiBlock()) {
    // Here the pause key only drops the UI selection. The return also keeps F1 from opening the
    // menu.
    if (isPausePressed) ui::Select(nullptr);
    return;
  }

  if (isPausePressed && !DialogBox::IsAnyDialogboxOpen() && !IsPauseKeyTaken()) {
    // On a page other than "Main" the pause key falls through both branches and leaves the menu
    // open.
    if (!pausedMenu)
      OpenPauseMenu();
    else if (IsOnMainPage())
      ClosePauseMenu();
  }
  if (input::Pressed(Key::F1)) SetPausedMenu(true, "Controls");
}

void Global::HandleHotKeys() {
  if (pausedMenu || DialogBox::IsAnyDialogboxOpen() || ActiveUiBlock()) return;

  if (InputSystem::Down("toggleLimbStatus")) ToggleLimbStatus();
  if (InputSystem::Down("slowmo")) ToggleSlowmotion();
  if (InputSystem::Down("time")) TogglePaused();
  if (InputSystem::Down("eyedrop")) PickItemUnderPointer();
  using Menu = ContextMenuBehaviour;
  if (InputSystem::Down("freezeSelection")) UseMenuEntry(&Menu::HasObject, &Menu::FreezeAction);
  if (InputSystem::Down("igniteSelection")) UseMenuEntry(&Menu::HasObject, &Menu::IgniteAction);
  if (InputSystem::Down("resizeSelection")) UseMenuEntry(&Menu::ShouldShowResizeButton, &Menu::ResizeAction);
  if (InputSystem::Down("toggleHoveringHighlights")) ToggleHoveringHighlights();
}

}  // namespace game
