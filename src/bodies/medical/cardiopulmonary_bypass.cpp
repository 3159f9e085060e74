#include "bodies/medical/cardiopulmonary_bypass.h"

#include "core/physical/physical_behaviour.h"
#include "engine/audio/audio_clip.h"
#include "engine/reflect/describe.h"
#include "engine/render/text/world_text.h"

namespace game {

COMPONENT(CardiopulmonaryBypassMachineBehaviour) {
  type.Saved(FIELDS(Activated, PressureIntensity));
  type.Authored(FIELDS(PhysicalBehaviour, ValidSound, InvalidSound, StatusText, TargetHeartrate));
  type.Runtime(FIELDS(ValidConnectionCount));
  type.Operations(METHODS(UpdateActivation));
}

void CardiopulmonaryBypassMachineBehaviour::PlayValidSound() {
  if (enabled && PhysicalBehaviour && ValidSound) PhysicalBehaviour->PlayClipOnce(ValidSound);
}

void CardiopulmonaryBypassMachineBehaviour::PlayInvalidSound() {
  if (enabled && PhysicalBehaviour && InvalidSound) PhysicalBehaviour->PlayClipOnce(InvalidSound);
}

void CardiopulmonaryBypassMachineBehaviour::UpdateStatusText() {
  if (StatusText) StatusText->SetText(IsConnected() ? "<color=green>Active</color>" : "Inactive");
}

void CardiopulmonaryBypassMachineBehaviour::UpdateActivation() {
  if (Activated && enabled) UpdateStatusText();
}

}  // namespace game
