/*
 * Gives a gun a positional audio source and registers it with the global hub if there is one.
 */
#include "weapons/firearms/gunshot_source.h"

#include "core/global.h"
#include "engine/audio/audio_source.h"

namespace game {
namespace {

constexpr float kSpread = 35;  // degrees
constexpr float kFullVolumeDistance = 15;

}  // namespace

Ref<AudioSource> AddGunshotSource(GameObject& gun, float volume) {
  const Ref<AudioSource> source = gun.AddComponent<AudioSource>();
  source->spread = kSpread;
  source->volume = volume;
  source->minDistance = kFullVolumeDistance;
  source->spatialBlend = 1;
  // Without a hub the source is still returned, only unregistered.
  if (Global::main) Global::main->AddAudioSource(source);
  return source;
}

}  // namespace game
