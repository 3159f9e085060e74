/*
 * Offers the sandbox's actions as named operations and forwards each to the global hub, the undo
 * controller or the thermal vision instance, keeping no state of its own.
 */
#include "frontend/indicators/sandbox_controls.h"

#include "core/global.h"
#include "engine/reflect/describe.h"
#include "interaction/widgets/hints.h"
#include "state/undo.h"
#include "world/view/thermal_vision.h"

namespace game {

COMPONENT(SandboxControls) {
  type.Operations(
      METHODS(Undo, TogglePaused, ToggleSlowmotion, ToggleLimbStatus, ToggleThermalVision, OpenPauseMenu));
}

void SandboxControls::Undo() {
  UndoControllerBehaviour::Undo();
  // Reported after each call, whether or not there was anything to undo.
  DisableWhenControlTrigger::Performed("undo");
}
void SandboxControls::TogglePaused() { Global::main->TogglePaused(); }
void SandboxControls::ToggleSlowmotion() { Global::main->ToggleSlowmotion(); }
void SandboxControls::ToggleLimbStatus() { Global::main->ToggleLimbStatus(); }
void SandboxControls::ToggleThermalVision() {
  // Without an instance the button does nothing.
  if (ThermalVisionBehaviour::Instance) ThermalVisionBehaviour::Instance->ToggleThermalVision();
}
void SandboxControls::OpenPauseMenu() { Global::main->OpenPauseMenu(); }

}  // namespace game
