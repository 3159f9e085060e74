/*
 * Switches the machine on and off and keeps its sound, its cosmetics and its status text in step.
 * Changes of state end in `UpdateActivation`, which works out afresh whether the machine runs and
 * may be called repeatedly.
 */
#include "bodies/medical/cardiopulmonary_bypass.h"

#include "core/messages.h"
#include "core/physical/physical_behaviour.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/reflect/describe.h"
#include "engine/render/text/world_text.h"

namespace game {

COMPONENT(CardiopulmonaryBypassMachineBehaviour) {
  type.Saved(FIELDS(Activated, PressureIntensity));
  type.Authored(FIELDS(PhysicalBehaviour, LoopSource, ValidSound, InvalidSound, Cosmetics, StatusText,
                       TargetHeartrate));
  type.Runtime(FIELDS(ValidConnectionCount));
  type.Operations(METHODS(UpdateActivation));
  type.Receives<msg::Use>(&CardiopulmonaryBypassMachineBehaviour::Use);
}

// `Activated` is saved, so a machine that was loaded while switched on has to be shown running.
void CardiopulmonaryBypassMachineBehaviour::OnFirstFrame() { UpdateActivation(); }

void CardiopulmonaryBypassMachineBehaviour::OnEnable() { UpdateActivation(); }

void CardiopulmonaryBypassMachineBehaviour::OnDisable() {
  // `Activated` is left alone, so enabling the machine again resumes what it was doing.
  if (LoopSource) LoopSource->Stop();
}

void CardiopulmonaryBypassMachineBehaviour::Use() {
  if (enabled) Activated = !Activated;
  UpdateActivation();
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
  const bool running = Activated && enabled;
  if (Cosmetics) Cosmetics->SetActive(running);
  if (LoopSource) {
    // The loop is started only if it is silent, so that a repeated call does not begin it again.
    if (!running)
      LoopSource->Stop();
    else if (!LoopSource->IsPlaying())
      LoopSource->Play();
  }
  // A machine that is off keeps its last text.
  if (running) UpdateStatusText();
}

}  // namespace game
