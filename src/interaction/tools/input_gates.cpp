#include "interaction/tools/input_gates.h"

#include "core/global.h"
#include "frontend/settings/trigger_editor.h"
#include "interaction/dialogs/dialog_box.h"
#include "interaction/input/input_system.h"
#include "world/environment/environment_settings_controller.h"

namespace game {

bool IsWorldInputBlocked() {
  return DialogBox::IsAnyDialogboxOpen() || Global::ActiveUiBlock() || Global::main->GetPausedMenu() ||
         TriggerEditorBehaviour::IsBeingEdited;
}

bool IsPointerBlocked() { return IsWorldInputBlocked() || Global::main->UILock(); }

bool IsToyboxToggled() {
  const Ref<EnvironmentSettingsController> panel = EnvironmentSettingsController::Main;
  return InputSystem::Up("toybox") && !(panel && panel->object->IsActive());
}

}  // namespace game
