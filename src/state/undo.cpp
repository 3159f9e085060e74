/*
 * Keeps the scene's undo history and steps back through it. Actions are registered at the cursor;
 * Undo runs the entry there and moves the cursor down without removing the entry.
 * DeregisterBehaviour drops the entry of an object that is destroyed.
 */
#include "state/undo.h"

#include "core/global.h"
#include "engine/reflect/describe.h"
#include "engine/render/text/utf8.h"
#include "interaction/dialogs/dialog_box.h"
#include "interaction/dialogs/notifications.h"
#include "interaction/input/input_system.h"
#include "state/skip_serialisation.h"

namespace game {

void IUndoableAction::Redo() { throw std::logic_error("Redo is not supported"); }

void CreationAction::Undo() {
  for (Ref<Entity> entity : RelevantObjects) Destroy(entity);
  NotificationControllerBehaviour::Show("<b>" + utf8::ToUpper(displayName) + "</b> removed");
}

ObjectCreationAction::ObjectCreationAction(Ref<Entity> created, std::string name)
    : CreationAction(std::move(name)) {
  RelevantObjects.push_back(created);
}

PasteLoadAction::PasteLoadAction(std::span<const Ref<GameObject>> roots, std::string name)
    : CreationAction(std::move(name)) {
  RelevantObjects.assign(roots.begin(), roots.end());
}

COMPONENT(UndoControllerBehaviour) {}

void UndoControllerBehaviour::OnFrame() {
  // The key is ignored while the game is in the paused menu or a dialog or other blocking
  // interface is open.
  if (InputSystem::Up("undo") && !Global::main->GetPausedMenu() && !DialogBox::IsAnyDialogboxOpen() &&
      !Global::ActiveUiBlock())
    Undo();
}

void UndoControllerBehaviour::RegisterAction(std::unique_ptr<IUndoableAction> action) {
  // With A, B, C and C undone, the cursor is on B at 1; registering D gives A, B, D, C and a
  // cursor of 2. An empty history starts from -1, so the first entry lands at 0.
  main->history.insert(main->history.begin() + ++main->currentHistoryPosition, std::move(action));
}

void UndoControllerBehaviour::DeregisterAction(const IUndoableAction* action) {
  if (!main || !action) return;
  auto& history = main->history;
  const auto found =
      std::find_if(history.begin(), history.end(), [&](auto& entry) { return entry.get() == action; });
  if (found == history.end()) return;
  // Removing an entry at or below the cursor shifts it down by one, so that it stays on the same
  // entry, or on the one before if its own is removed. Entries above it leave it alone.
  if (found - history.begin() <= main->currentHistoryPosition) --main->currentHistoryPosition;
  history.erase(found);
}

IUndoableAction* UndoControllerBehaviour::FindRelevantAction(Ref<Entity> entity) {
  if (!main) return nullptr;
  for (const auto& entry : main->history)
    if (entry->IsRelatedTo(entity)) return entry.get();
  return nullptr;
}

void UndoControllerBehaviour::Undo() {
  // At -1 everything has been undone or nothing was registered.
  if (main->currentHistoryPosition < 0) return;
  main->history[main->currentHistoryPosition]->Undo();
  --main->currentHistoryPosition;
}

void UndoControllerBehaviour::ClearHistory() {
  main->history.clear();
  main->currentHistoryPosition = -1;
}

COMPONENT(DeregisterBehaviour) { type.Mark(SkipSerialisationAttribute{}); }

void DeregisterBehaviour::OnDestroy() {
  // An object without an entry yields null, which DeregisterAction ignores.
  UndoControllerBehaviour::DeregisterAction(UndoControllerBehaviour::FindRelevantAction(object));
}

}  // namespace game
