#include "core/behaviours/audio_source_time_scale.h"

#include "engine/audio/audio_source.h"
#include "engine/reflect/describe.h"
#include "state/skip_serialisation.h"

namespace game {

COMPONENT(AudioSourceTimeScaleBehaviour) {
  type.Mark(SkipSerialisationAttribute{});
  type.Authored(FIELDS(IsAmbience));
}

void AudioSourceTimeScaleBehaviour::OnFirstFrame() {
  for (Ref<AudioSource> source : object->GetComponentsInChildren<AudioSource>()) {
    sources.push_back(source);
  }
}

void AudioSourceTimeScaleBehaviour::OnDestroy() {}

}  // namespace game
