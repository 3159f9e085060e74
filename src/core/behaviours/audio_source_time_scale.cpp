/*
 * Puts audio sources under the global time scale, and keeps a list of them so that destruction
 * takes off just those it added.
 */
#include "core/behaviours/audio_source_time_scale.h"

#include "core/global.h"
#include "engine/audio/audio_source.h"
#include "engine/reflect/describe.h"
#include "state/skip_serialisation.h"

namespace game {

COMPONENT(AudioSourceTimeScaleBehaviour) {
  type.Mark(SkipSerialisationAttribute{});
  type.Authored(FIELDS(IsAmbience));
}

void AudioSourceTimeScaleBehaviour::OnFirstFrame() {
  for (Ref<AudioSource> source : object->GetComponentsInChildren<AudioSource>()) Adopt(source);
}

void AudioSourceTimeScaleBehaviour::Adopt(Ref<AudioSource> source) {
  // The first frame's search can find a source that was already given, and the list check keeps it
  // from being added twice.
  if (!Global::main || !source || Contains(sources, source)) return;
  Global::main->AddAudioSource(source, IsAmbience);
  sources.push_back(source);
}

void AudioSourceTimeScaleBehaviour::OnDestroy() {
  if (!Global::main) return;
  for (Ref<AudioSource> source : sources) Global::main->RemoveAudioSource(source);
}

}  // namespace game
