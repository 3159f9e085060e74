#include "interaction/tools/drag/selection_clipboard.h"

#include "core/global.h"
#include "core/physical/physical_behaviour.h"
#include "frontend/localization/localized_format.h"
#include "interaction/catalog/spawnable_outline.h"
#include "interaction/dialogs/notifications.h"
#include "interaction/input/input_system.h"
#include "interaction/selection/selection_controller.h"
#include "state/clipboard.h"
#include "state/object_state_converter.h"
#include "state/undo.h"

namespace game {

void SelectionClipboard::HandleKeys() {
  if (InputSystem::Down("copy")) Copy();
  if (!InputSystem::Down("paste") && !InputSystem::Up("paste")) return;

  const auto& copied = ClipboardControllerBehaviour::Main->ObjectStateInClipboard;
  if (!copied || copied->empty()) return;
  if (InputSystem::Up("paste")) return Paste();
  SpawnableOutlineBehaviour::Instance->Show(outline);
  showsGhost = true;
}

void SelectionClipboard::CancelPaste() {
  if (std::exchange(showsGhost, false)) SpawnableOutlineBehaviour::Instance->Hide();
}

void SelectionClipboard::Copy() {
  const SelectionController::Bodies bodies = SelectionController::Main->LiveObjects();
  if (bodies.empty()) return;
  std::vector<Ref<GameObject>> objects;
  for (Ref<PhysicalBehaviour> body : bodies) objects.push_back(body->object);

  const Vec2 origin = Global::main->MousePosition;
  ClipboardControllerBehaviour::Main->ObjectStateInClipboard = ObjectStateConverter::Convert(objects, origin);
  outline = ContraptionOutlineSerialiser::GenerateOutline(bodies, origin);
  NotificationControllerBehaviour::Show(TranslatedFormat("Copied {0} objects", bodies.size()));
}

void SelectionClipboard::Paste() {
  CancelPaste();
  const std::vector<ObjectState>& states = *ClipboardControllerBehaviour::Main->ObjectStateInClipboard;
  NotificationControllerBehaviour::Show(TranslatedFormat("Pasted {0} objects", states.size()));
  const std::vector<Ref<GameObject>> pasted =
      ObjectStateConverter::Convert(states, Global::main->MousePosition);
  UndoControllerBehaviour::RegisterAction(std::make_unique<PasteLoadAction>(pasted, "Paste"));
}

}  // namespace game
