/*
 * Registers the mixer's types and sets a group's volume or high-pass through an exposed name.
 */
#include "engine/audio/audio_mixer.h"

#include "engine/reflect/describe.h"

namespace engine {

ASSET(AudioMixerGroup) { type.Authored(FIELDS(parent, volume, highPass, bypassListener)); }
ENUM(MixerControl, Volume, HighPass);
STRUCT(MixerParameter) {
  type.Authored(FIELDS(name, group, control));
  type.AsArray();
}
ASSET(AudioMixer) { type.Authored(FIELDS(parameters)); }

void AudioMixer::SetParameter(std::string_view parameter, float value) {
  // The loop goes on after a match, so a name that is listed several times sets each control
  // listed under it.
  for (const MixerParameter& exposed : parameters) {
    if (exposed.name != parameter) continue;
    (exposed.control == MixerControl::Volume ? exposed.group->volume : exposed.group->highPass) = value;
  }
}

}  // namespace engine
