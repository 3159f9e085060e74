/*
 * Registers the authored fields of the listener and the reverb filter, and keeps the audio
 * system's list of enabled listeners in the order of their enabling.
 */
#include "engine/audio/audio_listener.h"

#include "engine/audio/audio_system.h"
#include "engine/base/service.h"
#include "engine/reflect/describe.h"

namespace engine {

COMPONENT(AudioListener) { type.Authored(FIELDS(height, volume, defaultGroup)); }
COMPONENT(AudioReverbFilter) { type.Authored(FIELDS(dryLevel, room, decayTime)); }

void AudioListener::OnEnable() { Service<audio::System>().listeners.push_back(this); }
void AudioListener::OnDisable() { std::erase(Service<audio::System>().listeners, this); }

}  // namespace engine
