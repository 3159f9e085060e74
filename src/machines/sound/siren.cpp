/*
 * Repeats a one-shot sound on a timer while switched on, choosing the broken one if the machine is
 * destroyed. The lamp is refreshed every frame, since the machine can break without a signal.
 */
#include "machines/sound/siren.h"

#include "core/messages.h"
#include "engine/audio/audio_source.h"
#include "engine/reflect/describe.h"
#include "machines/damage/damagable_machinery.h"

namespace game {

COMPONENT(SirenBehaviour) {
  type.Saved(FIELDS(Activated));
  type.Authored(
      FIELDS(AudioSource, SirenSound, BrokenSirenSound, DamagableMachineryBehaviour, RestartDuration, Lamp));
  type.Receives<msg::Use>(&SirenBehaviour::Use);
}

void SirenBehaviour::Use(const ActivationPropagation&) {
  Activated = !Activated;
  UpdateActivation();
}

void SirenBehaviour::UpdateActivation() {
  const bool broken = DamagableMachineryBehaviour && DamagableMachineryBehaviour->Destroyed;
  if (Lamp) Lamp->SetActive(Activated && !broken);
}

// Switched off, it lets the sound that plays finish.
void SirenBehaviour::OnFrame() {
  UpdateActivation();
  if (!Activated) return;
  time += Time::Delta();
  if (time <= RestartDuration) return;
  // The excess is dropped: with a duration of 1 and frames of 0.3 seconds, it sounds every 1.2
  // seconds.
  time = 0;
  const bool broken = DamagableMachineryBehaviour && DamagableMachineryBehaviour->Destroyed;
  AudioSource->PlayOneShot(broken ? BrokenSirenSound : SirenSound);
}

}  // namespace game
