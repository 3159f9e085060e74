// A body's two audio sources: one for its one-shots, one for the loop it plays while sliding.

#include "core/physical/physical_behaviour.h"
#include "core/utils/random.h"
#include "engine/audio/audio_source.h"
#include "engine/physics/rigidbody.h"
#include "frontend/settings/preferences.h"

namespace game {
namespace {

constexpr float kImpactMinDistance = 1;
constexpr float kImpactMaxDistance = 30;
constexpr float kSlideMinDistance = 0.1f;
constexpr float kSlideMaxDistance = 20;

constexpr float kMinAudibleImpulse = 0.002f;
/// Both of these are divided by the mass, where that is above 1.
constexpr float kVolumePerImpulse = 0.3f;
constexpr float kHardImpulse = 0.5f;

// Each update halves the gap: towards an intensity of 0.8, the volume goes 0, 0.4, 0.6, 0.7.
constexpr float kSlideVolumeEasing = 0.5f;  // per frame

Ref<AudioSource> AddSilentSource(GameObject& object, float minDistance, float maxDistance) {
  const Ref<AudioSource> source = object.AddComponent<AudioSource>();
  source->playOnCreation = false;
  // Sources stay disabled while idle. PlayClipOnce and UpdateSlidingSound enable them when there
  // is something to play.
  source->enabled = false;
  source->rolloff = Rolloff::Linear;
  source->minDistance = minDistance;
  source->maxDistance = maxDistance;
  return source;
}

}  // namespace

void PhysicalBehaviour::CreateAudioSources() {
  audioSource =
      AddSilentSource(*object, kImpactMinDistance + SoundVolumeBoost, kImpactMaxDistance + SoundVolumeBoost);
  // Without slider sound the second source stays null, which the sliding code checks for.
  if (!PlaySliderSound) return;
  slidingAudioSource = AddSilentSource(*object, kSlideMinDistance, kSlideMaxDistance);
  slidingAudioSource->clip = Properties->SlidingLoop;
  slidingAudioSource->loop = true;
  slidingAudioSource->volume = 0;
}

void PhysicalBehaviour::PlayClipOnce(const Asset<AudioClip>& clip, float volume) {
  if (isDisintegrated || !clip || !audioSource) return;
  // Tells UpdateSounds to watch the source and disable it once it has finished.
  isSounding = true;
  audioSource->enabled = true;
  audioSource->PlayOneShot(clip, UserPreferenceManager::Current().ClampVolume ? Clamp01(volume) : volume);
}

void PhysicalBehaviour::PlayImpactSound(float impulse) {
  const PhysicalProperties& material = *Properties;
  // Scaled first, so the material's multiplier affects the audible limit, the choice of clip and
  // the volume alike.
  impulse *= material.ImpactIntensityMutliplier;
  if (impulse < kMinAudibleImpulse) return;

  const float mass = Max(rigidbody->Mass(), 1);
  // Heavier bodies sound hard at smaller impulses, but quieter. At mass 10 the limit is 0.05, so
  // an impulse of 0.1 is hard, with volume 0.003 before the material's multiplier. At mass 1 or
  // less the same impulse is soft, with volume 0.03.
  const auto& materialClips = impulse > kHardImpulse / mass ? material.HardImpact : material.SoftImpact;
  PlayClipOnce(Utils::PickRandom(OverrideImpactSounds.empty() ? materialClips : OverrideImpactSounds),
               impulse * kVolumePerImpulse / mass * material.HitVolumeMultiplier);
}

void PhysicalBehaviour::UpdateSounds(float seconds) {
  if (sizzleAudioHeat > 0) sizzleAudioHeat -= seconds;
  if (isSounding && audioSource && !audioSource->IsPlaying()) {
    isSounding = false;
    audioSource->enabled = false;
  }
  // isSlideSounding allows one more update after the slide ends, and that update disables the
  // source.
  if ((isSliding || isSlideSounding) && slidingAudioSource) UpdateSlidingSound();
}

void PhysicalBehaviour::StopSlidingSound() {
  if (slidingAudioSource) slidingAudioSource->Stop();
}

void PhysicalBehaviour::UpdateSlidingSound() {
  AudioSource& source = *slidingAudioSource;
  // A body that stops being dynamic falls silent even if it is still marked as sliding.
  isSlideSounding = isSliding && rigidbody->IsDynamic();
  source.enabled = isSlideSounding;
  if (!isSlideSounding) return;

  // Also restarts the loop after StopSlidingSound if the body is still sliding.
  if (!source.IsPlaying()) source.Play();
  if (PlaySliderSound) source.volume = Lerp(source.volume, slideIntensity, kSlideVolumeEasing);
}

}  // namespace game
