#include "interaction/tools/input_gates.h"

#include "core/global.h"
#include "frontend/settings/trigger_editor.h"
#include "interaction/dialogs/dialog_box.h"

namespace game {

bool IsWorldInputBlocked() {
  return DialogBox::IsAnyDialogboxOpen() || Global::ActiveUiBlock() || Global::main->GetPausedMenu() ||
         TriggerEditorBehaviour::IsBeingEdited;
}

bool IsPointerBlocked() { return IsWorldInputBlocked() || Global::main->UILock(); }

}  // namespace game
