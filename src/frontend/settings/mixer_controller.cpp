/*
 * Copies the sound preferences to the mixer, the volumes as decibels, on the first frame and
 * whenever Sync is called.
 */
#include "frontend/settings/mixer_controller.h"

#include "engine/audio/audio_mixer.h"
#include "engine/reflect/describe.h"
#include "frontend/settings/preferences.h"

namespace game {

COMPONENT(MixerControllerBehaviour) {
  type.Authored(FIELDS(Mixer, MasterKey, SoundEffectsKey, UserInterfaceKey, AmbienceKey, AmbienceCutoffKey));
  type.Operations(METHODS(Sync));
}

void MixerControllerBehaviour::Sync() {
  LogInfo("Sinc");
  const Preferences& preferences = UserPreferenceManager::Current();
  Mixer->SetParameter(MasterKey, ScaleVolume(preferences.MasterVolume));
  Mixer->SetParameter(SoundEffectsKey, ScaleVolume(preferences.SfxVolume));
  Mixer->SetParameter(UserInterfaceKey, ScaleVolume(preferences.UserInterfaceVolume));
  Mixer->SetParameter(AmbienceKey, ScaleVolume(preferences.AmbienceVolume));
  // A cutoff is not a volume, so it is passed on unscaled.
  Mixer->SetParameter(AmbienceCutoffKey, preferences.AmbienceHighpassCutoff);
}

float MixerControllerBehaviour::ScaleVolume(float share) {
  constexpr float kCurve = 0.3f;
  // A share of 0.5 gives 0.5^0.3, about 0.81, and so lies 81% of the way from silence to 0
  // decibels. Negative shares count as 0, since pow would return NaN for them.
  return Lerp(AudioMixerGroup::kSilent, 0, std::pow(Max(share, 0), kCurve));
}

}  // namespace game
