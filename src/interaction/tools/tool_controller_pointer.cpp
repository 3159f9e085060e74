// Presses, the context menu and box selection.

#include "core/global.h"
#include "core/physical/physical_behaviour.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/ui/event_system.h"
#include "frontend/mobile/mobile_input_system.h"
#include "interaction/context_menu/context_menu.h"
#include "interaction/input/input_system.h"
#include "interaction/selection/selection_box.h"
#include "interaction/selection/selection_controller.h"
#include "interaction/tools/picking.h"
#include "interaction/tools/tool_controller.h"
#include "interaction/widgets/hints.h"
#include "interaction/widgets/pointer_relays.h"

namespace game {
namespace {

/// A box with a shorter diagonal was not meant as one. In square pixels.
constexpr float kSmallestBoxSquared = 200;

bool IsFocusInContextMenu() {
  const Ref<GameObject> focus = ui::Selected();
  return focus && focus->IsWithin(ContextMenuBehaviour::Instance->object);
}

/// Over the interface, while the focus lies in something marked to leave the selection alone.
bool KeepsSelectionOverInterface() {
  const Ref<GameObject> focus = ui::Selected();
  return ui::IsPointerOver() && focus && focus->GetComponentInParent<NoDeselectUi>();
}

// The corner is kept in pixels and converted anew at each call, so it stays put on the screen when
// the camera moves.
Bounds WorldBoxFrom(Vec2 screenCorner) {
  return Bounds::Between(Global::main->camera->ScreenToWorld(screenCorner), Global::main->MousePosition);
}

}  // namespace

// Bodies that can't be selected are withheld from the selection's hovering only; presses still
// reach them through `currentlyHovering`.
void ToolControllerBehaviour::SetHovered(Ref<PhysicalBehaviour> body) {
  currentlyHovering = body;
  selection->SetHovering(body && body->Selectable ? body : nullptr);
}

// The press comes first and the release last, so when both fall in one frame the tool still hears
// of them in that order.
void ToolControllerBehaviour::HandleToolInput() {
  if (InputSystem::Down("drag")) Press();

  // `EscapeAndDeselect` also ends the hold, so the tool gets no `OnHold` from here until the next
  // press.
  if (MobileInputSystem::main->CanActivateSelectionBox() && !CurrentTool->UsesEmptyDrag()) {
    EscapeAndDeselect();
    StartBoxSelection();
  }

  // A context press on a body that is already selected adds to the selection, which keeps the
  // others in it.
  if (InputSystem::Down("context") && currentlyHovering)
    selection->Select(currentlyHovering,
                      InputSystem::Held("fast") || selection->IsSelected(currentlyHovering));

  if (isCurrentlyHolding && InputSystem::Held("drag")) CurrentTool->OnHold();

  // The second case catches a release that came while a dialog or a menu had the input.
  if (InputSystem::Up("drag") || input::Touches().empty()) Release();
}

void ToolControllerBehaviour::Press() {
  const Ref<PhysicalBehaviour> pressed = currentlyHovering;
  const bool fast = InputSystem::Held("fast");
  // A reference, so the assignments below change the tool's own field.
  Ref<PhysicalBehaviour>& active = CurrentTool->ActiveSingleSelected;

  if (!pressed) {
    EscapeAndDeselect();
  } else if (fast && selection->IsSelected(pressed)) {
    selection->Deselect(pressed);
    if (active == pressed) {
      CurrentTool->OnDeselect();
      if (!selection->SelectedObjects().empty()) active = selection->SelectedObjects().front();
    }
  } else {
    selection->Select(pressed, fast || selection->IsSelected(pressed));
    // The tool hears of the end while the old body is still in `active`.
    if (active) CurrentTool->OnDeselect();
    active = pressed;
  }
  // Set after the branches, since `EscapeAndDeselect` clears it. A press on empty space counts as
  // a hold too, with no body.
  isCurrentlyHolding = true;
  CurrentTool->OnSelect();
}

void ToolControllerBehaviour::Release() {
  if (!IsFocusInContextMenu()) {
    // Only a real release may hide the menu. The other case comes in every idle frame and would
    // close the menu as soon as it opened.
    if (InputSystem::Up("drag"))
      EscapeAndDeselect();
    else
      EndHold();
  }
  FinishBoxSelection();
}

void ToolControllerBehaviour::EndHold() {
  isCurrentlyHolding = false;
  // Before the field is cleared, so that the tool can still see which body it lets go.
  CurrentTool->OnDeselect();
  CurrentTool->ActiveSingleSelected = nullptr;
}

void ToolControllerBehaviour::EscapeAndDeselect() {
  EndHold();
  if (!input::IsTouchMode()) ContextMenuBehaviour::Instance->Hide();
}

void ToolControllerBehaviour::HandleContextMenu() const {
  MobileInputSystem& gestures = *MobileInputSystem::main;
  // The mouse also counts as a finger, but its quick clicks are no double tap.
  if (input::IsTouchMode() ? gestures.DoubleClick() : InputSystem::Down("context")) {
    ContextMenuBehaviour::Instance->Show(input::PointerPosition());
    // A double tap is not the context action itself, so hints that wait for that control must be
    // told.
    DisableWhenControlTrigger::Performed("context");
  }
  if (gestures.CheckForTouchHeld()) ContextMenuBehaviour::Instance->Hide();
}

void ToolControllerBehaviour::StartBoxSelection() {
  // The caller may ask again while the box is being drawn, and the first corner must stay.
  if (selectionDragStart) return;
  selectionDragStart = input::PointerPosition();
  if (!InputSystem::Held("fast") && !selection->IsSelected(currentlyHovering) &&
      !KeepsSelectionOverInterface())
    selection->ClearSelection();
}

void ToolControllerBehaviour::UpdateBoxSelection() const {
  if (!selectionDragStart) return;
  SelectionBoxBehaviour& box = *SelectionBoxBehaviour::Main;
  if (DistanceSquared(*selectionDragStart, input::PointerPosition()) <= kSmallestBoxSquared)
    return box.Hide();
  box.Show();
  box.Cover(Bounds::Between(*selectionDragStart, input::PointerPosition()));
  box.SetSizeDisplay(WorldBoxFrom(*selectionDragStart).Size() * Global::MetricMultiplier);
}

void ToolControllerBehaviour::FinishBoxSelection() {
  // Emptied at once, so that the calls from later idle frames return below.
  const std::optional<Vec2> start = std::exchange(selectionDragStart, std::nullopt);
  if (!start) return;
  SelectionBoxBehaviour::Main->Hide();
  // Checked before the selection is touched: a drag of 8 by 8 pixels (128) changes nothing here,
  // while one of 15 by 15 (450) selects.
  if (DistanceSquared(*start, input::PointerPosition()) < kSmallestBoxSquared) return;

  const bool add = InputSystem::Held("fast");
  if (!add) selection->ClearSelection();
  selection->Select(BodiesIn(WorldBoxFrom(*start), SelectionLayer), add);
}

}  // namespace game
