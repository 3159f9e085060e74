/*
 * Carries out the built-in entries of the context menu. Most actions go through ActOnSelection,
 * which checks that the menu is open on a selection, runs a function on each live body and closes
 * the menu. The toggles ask their condition once, before any body changes, so the whole selection
 * ends in the same state. Copying, pasting and saving hand on the world point that Show stored.
 */
#include "core/freeze_behaviour.h"
#include "core/global.h"
#include "core/messages.h"
#include "core/physical/physical_behaviour.h"
#include "interaction/arrange/layer_editor.h"
#include "interaction/arrange/physical_object_grouper.h"
#include "interaction/connections/hover.h"
#include "interaction/context_menu/context_menu.h"
#include "interaction/context_menu/save_dialog.h"
#include "interaction/selection/resize_handles.h"
#include "interaction/selection/selection_controller.h"
#include "interaction/tools/drag/drag_tool.h"
#include "interaction/widgets/hints.h"
#include "machines/signals/activation_propagation.h"
#include "state/clipboard.h"
#include "state/object_state_converter.h"
#include "state/serialisation_helpers.h"
#include "state/undo.h"
#include "world/view/camera_control.h"

namespace game {
namespace {

void Freeze(PhysicalBehaviour& body) {
  body.StopSlidingSound();
  body.object->AddComponent<FreezeBehaviour>();
  body.object->Broadcast<msg::OnUserFreeze>();
}

// Does nothing to a body that is not frozen, so in a mixed selection only the frozen ones get the
// message.
void Unfreeze(PhysicalBehaviour& body) {
  const Ref<FreezeBehaviour> freeze = body.object->GetComponent<FreezeBehaviour>();
  if (!freeze) return;
  Destroy(freeze);
  body.object->Broadcast<msg::OnUserUnfreeze>();
}

/// False when there is nothing to resize.
bool BeginResizing(ResizeHandles& handles) {
  SelectionController::Bodies bodies = SelectionController::Main->LiveObjects();
  if (bodies.empty()) return false;
  // Remembered before the filter. If fewer than two bodies remain, the next check demands that
  // this one is resizable, so it is the one that remains.
  const Ref<PhysicalBehaviour> first = bodies.front();
  std::erase_if(bodies, [](Ref<PhysicalBehaviour> body) { return !body->Resizable; });
  if (bodies.size() < 2 && !first->Resizable) return false;

  // Chosen before children are dropped: a resizable parent and child, both selected, count as two
  // and use (1, 1), though only the parent gets handles.
  handles.HandleDistanceMultiplier = bodies.size() < 2 ? first->InitialBounds.Extents() : Vec2(1, 1);
  std::erase_if(bodies, DragTool::IsAnyParentSelected);
  handles.Targets = std::move(bodies);
  handles.object->SetActive(true);
  return true;
}

}  // namespace

void ContextMenuBehaviour::ActOnSelection(const std::function<void(PhysicalBehaviour&)>& action) {
  if (!ActsOnSelection()) return;
  for (Ref<PhysicalBehaviour> body : SelectionController::Main->LiveObjects()) action(*body);
  Hide();
}

void ContextMenuBehaviour::DeleteAction() {
  if (!isOpen) return;
  // The connection takes precedence over the selection, which HasObject ignores meanwhile. It is
  // told of its deletion while it still exists.
  if (priorSelectedToolBehaviour) {
    priorSelectedToolBehaviour->OnUserDelete();
    Destroy(priorSelectedToolBehaviour);
    return;
  }
  SelectionController::Main->UserDeleteSelection();
  Hide();
}

void ContextMenuBehaviour::CopyAction() {
  if (!ActsOnSelection()) return;
  ClipboardControllerBehaviour::Main->ObjectStateInClipboard =
      ObjectStateConverter::Convert(SelectionController::Main->LiveSceneObjects(), worldPoint);
  Hide();
}

void ContextMenuBehaviour::PasteAction() {
  // HasCopied must be checked first, because the optional state is dereferenced below.
  if (!isOpen || !HasCopied()) return;
  const auto pasted =
      ObjectStateConverter::Convert(*ClipboardControllerBehaviour::Main->ObjectStateInClipboard, worldPoint);
  UndoControllerBehaviour::RegisterAction(std::make_unique<PasteLoadAction>(pasted, "Paste"));
  Hide();
}

void ContextMenuBehaviour::FollowAction() {
  // The capture is evaluated once, before the loop edits the list that it reads. With A followed
  // and B not, it is false: A is erased and added again, B is added, and neither appears twice.
  // With both followed, both are erased.
  ActOnSelection([wasFollowing = isFollowingObject()](PhysicalBehaviour& body) {
    auto& followed = Global::main->CameraControlBehaviour->CurrentlyFollowing;
    std::erase(followed, &body);
    if (!wasFollowing) followed.push_back(body);
  });
}

void ContextMenuBehaviour::SaveAction() {
  if (!ActsOnSelection()) return;
  OpenSaveDialog(SelectionController::Main->LiveSceneObjects(), worldPoint);
  Hide();
}

void ContextMenuBehaviour::ActivateAction() {
  DisableWhenControlTrigger::Performed("activateDirect");
  ActOnSelection([](PhysicalBehaviour& body) {
    body.object->Broadcast<msg::Use>(
        ActivationPropagation::FromUser(ActivationPropagation::Green, body.object));
  });
}
// Freeze is chosen only when no selected body is frozen, so it does not add a second
// FreezeBehaviour.
void ContextMenuBehaviour::FreezeAction() { ActOnSelection(isFrozen() ? Unfreeze : Freeze); }

void ContextMenuBehaviour::NoCollideAction() {
  // A mixed selection goes to Debris first, and a second use brings all of it back to Objects. The
  // layer is set on inactive parts too, so that they match when they are switched on, and is also
  // stored in a component as a number.
  ActOnSelection([layer = isNoCollide() ? Layer::Objects : Layer::Debris](PhysicalBehaviour& body) {
    for (Ref<GameObject> part : body.object->Subtree(Search::IncludeInactive)) part->SetLayer(layer);
    body.object->GetOrAddComponent<LayerSerialisationBehaviour>()->Layer = static_cast<int>(layer);
  });
}

void ContextMenuBehaviour::WeightlessAction() {
  ActOnSelection(isWeightless() ? &PhysicalBehaviour::MakeWeightful : &PhysicalBehaviour::MakeWeightless);
}

void ContextMenuBehaviour::IgniteAction() {
  // The state is read before the loop, as igniting the first body could otherwise change the
  // answer for the next. Bodies that cannot burn are left alone.
  ActOnSelection([wasOnFire = isOnFire()](PhysicalBehaviour& body) {
    if (!body.Properties->CanBurn()) return;
    wasOnFire ? body.Extinguish() : body.Ignite(true, Global::main->MousePosition);
    body.BurnIntensity = wasOnFire ? 0 : 1;
  });
}

void ContextMenuBehaviour::ResizeAction() {
  if (!isOpen) return;
  ResizeHandles& handles = *ResizeHandles::main;
  // When there is nothing to resize, the method returns with the menu still open. Otherwise the
  // targets are settled, cleared or replaced, before the handles are reset.
  if (ShouldStopResizing())
    handles.Targets.clear();
  else if (!BeginResizing(handles))
    return;
  handles.ResetHandles();
  Hide();
}

void ContextMenuBehaviour::EditLayerAction() {
  if (!isOpen) return;
  LayerEditorController::Instance->Toggle();
  Hide();
}

void ContextMenuBehaviour::AmalgamateAction() {
  PhysicalObjectGrouper::Group(SelectionController::Main->LiveObjects());
}

}  // namespace game
