/*
 * Opens and closes the context menu and answers the conditions its entries follow. Show builds one
 * entry for each identity among the offers of the live selected bodies, places the menu on screen
 * and remembers the world point that the actions later work around. The conditions read the
 * selection anew at each call, while a dynamic entry keeps the offers it was built with. HasObject
 * underlies most conditions: it turns false while the menu is on a connection, and as a side
 * effect records that something was selected.
 */
#include "interaction/context_menu/context_menu.h"

#include "core/freeze_behaviour.h"
#include "core/global.h"
#include "core/physical/physical_behaviour.h"
#include "engine/reflect/describe.h"
#include "engine/render/camera.h"
#include "engine/ui/controls/button.h"
#include "frontend/settings/preferences.h"
#include "interaction/arrange/layer_editor.h"
#include "interaction/connections/hover.h"
#include "interaction/context_menu/context_menu_options.h"
#include "interaction/context_menu/menu_labels.h"
#include "interaction/dialogs/popup_placement.h"
#include "interaction/dialogs/tooltip.h"
#include "interaction/dialogs/ui_sound.h"
#include "interaction/selection/resize_handles.h"
#include "interaction/selection/selection_controller.h"
#include "state/clipboard.h"
#include "world/view/camera_control.h"

namespace game {
namespace {

using Body = Ref<PhysicalBehaviour>;

const SelectionController::Bodies& Selection() { return SelectionController::Main->SelectedObjects(); }

/// Destroyed bodies stay in the selection, and have no say.
bool AnySelected(auto test) {
  return std::any_of(Selection().begin(), Selection().end(), [&](Body body) { return body && test(body); });
}
// Holds for an empty selection too, since no body fails the test. Callers therefore pair it with
// HasObject or ActsOnSelection, or toggles would read as on with nothing selected.
bool AllSelected(auto test) {
  return !AnySelected([&](Body body) { return !test(body); });
}

/// The offers of the selection, grouped by identity in the order in which each first appears.
OrderedMap<std::string, std::vector<ContextMenuButton>> GatherOffers() {
  // Two bodies that each offer "setRange" give one group of two offers, and so one entry. A body
  // that offers an identity twice adds both to the same group.
  OrderedMap<std::string, std::vector<ContextMenuButton>> offers;
  for (Body body : SelectionController::Main->LiveObjects()) {
    // The orphan test comes before the condition, because a condition may capture an owner that
    // has since been destroyed.
    for (const ContextMenuButton& offer : body->ContextMenuOptions->Buttons)
      if (!offer.IsOrphaned() && (!offer.Condition || offer.Condition()))
        offers[offer.Identity].push_back(offer);
  }
  return offers;
}

}  // namespace

COMPONENT(ContextMenuBehaviour) {
  type.Authored(FIELDS(ButtonPrefab, ButtonParent, Separator, TooltipDisplay));
  type.Runtime(FIELDS(isOpen));
  // A PropertyFollower looks its member up by name at run time. If a getter is renamed here, an
  // entry that still follows the old name logs a warning and stops changing.
  type.Runtime(GETTERS(HasObject, HasSingleObject, CanDelete, HasCopied, isFollowingObject, isFrozen,
                       isNoCollide, isWeightless, isOnFire, isResizing, ShouldStopResizing,
                       ShouldShowResizeButton, ShouldHideLayer, ShouldShowLayerButton, CanAmalgamate));
  type.Operations(METHODS(DeleteAction, CopyAction, PasteAction, FollowAction, SaveAction, LoadAction,
                          ActivateAction, FreezeAction, NoCollideAction, WeightlessAction, IgniteAction,
                          ResizeAction, EditLayerAction, AmalgamateAction));
  type.Order(1);  // after its labels, which decide its size
}

void ContextMenuBehaviour::OnFirstFrame() {
  // Applies the flag instead of plain false, so that a Show that came before the first frame stays
  // in force.
  object->SetActive(isOpen);
  // The pause menu takes the screen, and entries left above it would still act on the world.
  Global::main->PauseMenuToggled.Add(this, [this](bool open) {
    if (open) Hide();
  });
}

void ContextMenuBehaviour::OnAfterFrame() {
  // Repeated after each frame, since the labels can change the menu's size after Show has placed
  // it.
  if (isOpen) PlaceOnScreen(*object, object->Position());
}

void ContextMenuBehaviour::Show(Vec2 point) {
  // The hasObject flag survives only while the menu is open, so the second test concerns a menu
  // that is asked for again after its selection has gone. A closed menu may open with nothing
  // selected, for instance to paste.
  if (Global::main->GetPausedMenu() || (hasObject && !HasObject() && !HasSingleObject())) return;
  BuildDynamicEntries();
  object->SetActive(true);
  PlaceOnScreen(*object, point);
  worldPoint = Global::main->camera->ScreenToWorld(point);
  isOpen = true;
  // Stays null when the preference is off, even over a connection, and then the selection counts
  // as usual.
  priorSelectedToolBehaviour =
      UserPreferenceManager::Current().DeleteWireByContextMenu ? Hover::CurrentlyHovering : nullptr;
  if (!dynamicButtons.empty()) UISoundBehaviour::Refresh();
}

void ContextMenuBehaviour::Hide() {
  // Repeated calls are harmless: an offer's action may close the menu before its entry does.
  if (!isOpen) return;
  isOpen = hasObject = false;
  // Kept any longer, it would hide the selection from the hot keys, and then keep the menu from opening.
  priorSelectedToolBehaviour = nullptr;
  object->SetActive(false);
}

void ContextMenuBehaviour::BuildDynamicEntries() {
  // The list is emptied first, so that afterwards it holds new entries only and its emptiness
  // decides whether the separator shows.
  for (Ref<GameObject> entry : std::exchange(dynamicButtons, {})) {
    entry->SetActive(false);
    Destroy(entry);
  }
  for (const auto& [identity, offers] : GatherOffers()) AddDynamicEntry(offers);
  Separator->SetActive(!dynamicButtons.empty());
  ButtonParent->SetActive(!dynamicButtons.empty());
}

void ContextMenuBehaviour::AddDynamicEntry(const std::vector<ContextMenuButton>& offers) {
  const Ref<GameObject> entry = dynamicButtons.emplace_back(Instantiate(ButtonPrefab, ButtonParent));
  // With the label "Set range" and the description "Set detection range", one turret shows "Set
  // range". Two show "Set detection range", because the label for several starts as the
  // description.
  const std::string label =
      offers.size() == 1 ? offers[0].LabelGetter() : offers.back().LabelWhenMultipleAreSelected;
  entry->GetComponent<TextUpdaterBehaviour>()->ShowKey(label);

  const Ref<HasTooltipBehaviour> tooltip = entry->GetComponent<HasTooltipBehaviour>();
  tooltip->Text = offers[0].Description;
  tooltip->tooltipDisplayBehaviour = TooltipDisplay;

  // The offers are copied into the handler, so a click acts on the bodies gathered when the menu
  // was built, even if the selection has changed since. The owner is tested before each action,
  // because an earlier one may have destroyed it.
  entry->GetComponent<Button>()->onClick.Add(this, [this, offers] {
    for (const ContextMenuButton& offer : offers) {
      for (const ContextMenuButton::Action& action : offer.Actions)
        if (!offer.IsOrphaned()) Guarded(offer.Owner.Get(), offer.Identity, action);
    }
    Hide();
  });
}

bool ContextMenuBehaviour::HasObject() {
  const bool isSelected = AnySelected([](Body) { return true; });
  hasObject |= isSelected && isOpen;
  return isSelected && !priorSelectedToolBehaviour;
}

bool ContextMenuBehaviour::HasSingleObject() { return Selection().size() == 1 && HasObject(); }
bool ContextMenuBehaviour::CanDelete() { return HasObject() || priorSelectedToolBehaviour; }
bool ContextMenuBehaviour::HasCopied() const {
  return ClipboardControllerBehaviour::Main->ObjectStateInClipboard.has_value();
}

bool ContextMenuBehaviour::isFollowingObject() {
  const auto& followed = Global::main->CameraControlBehaviour->CurrentlyFollowing;
  return ActsOnSelection() && AllSelected([&](Body body) { return Contains(followed, body); });
}

// One frozen body is enough here, whereas the other toggles need them all. FreezeAction thus thaws
// a selection in which only some are frozen.
bool ContextMenuBehaviour::isFrozen() {
  return ActsOnSelection() &&
         AnySelected([](Body body) { return body->object->GetComponent<FreezeBehaviour>(); });
}

bool ContextMenuBehaviour::isNoCollide() {
  return ActsOnSelection() &&
         AllSelected([](Body body) { return body->object->GetLayer() == Layer::Debris; });
}

bool ContextMenuBehaviour::isWeightless() {
  return ActsOnSelection() && AllSelected([](Body body) { return body->IsWeightless; });
}

bool ContextMenuBehaviour::isOnFire() {
  return ActsOnSelection() && AllSelected([](Body body) { return body->OnFire(); });
}

bool ContextMenuBehaviour::isResizing() {
  const ResizeHandles& handles = *ResizeHandles::main;
  return HasObject() && handles.HasTargets() &&
         AllSelected([&](Body body) { return Contains(handles.Targets, body); });
}

// Handles left on bodies that are no longer selected can be dismissed too. If the selection holds
// a body without handles, this is false and resizing begins again with the new selection.
bool ContextMenuBehaviour::ShouldStopResizing() {
  return isResizing() || (ResizeHandles::main->HasTargets() && !HasObject());
}

bool ContextMenuBehaviour::ShouldShowResizeButton() {
  return ResizeHandles::main->HasTargets() || HasObject();
}
bool ContextMenuBehaviour::ShouldHideLayer() const { return LayerEditorController::IsOpen(); }
bool ContextMenuBehaviour::ShouldShowLayerButton() { return LayerEditorController::Instance && HasObject(); }

}  // namespace game
