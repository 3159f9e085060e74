/*
 * Restarts two audio sources with random clips, through the instance that `OnCreate` puts in
 * `main`, so one must exist before the call.
 */
#include "frontend/settings/reverb_controller.h"

#include "core/utils/random.h"
#include "engine/audio/audio_source.h"
#include "engine/reflect/describe.h"

namespace game {

COMPONENT(ReverbControllerBehaviour) {
  type.Authored(FIELDS(ReverbSounds, LeftAudioSource, RightAudioSource));
}

void ReverbControllerBehaviour::PlayReverb(float intensity) {
  for (const Ref<AudioSource> source : {main->LeftAudioSource, main->RightAudioSource}) {
    source->volume = intensity;
    // Picked for each source separately, so the two sides may differ.
    source->clip = Utils::PickRandom(main->ReverbSounds);
    source->Stop();
    source->Play();
  }
}

}  // namespace game
