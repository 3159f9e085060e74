/*
 * Plays the sounds of a blast, throws up the splash of one under water, and lets an object set off
 * blasts itself. The underwater effect gets its fields from ExplosionCreator, then on its first
 * frame derives a wait from its depth and afterwards starts both the splash and its sound. The
 * sound component keeps its source listed with Global from creation to destruction.
 */
#include "weapons/explosions/explosion_effects.h"

#include "core/global.h"
#include "core/messages.h"
#include "core/utils/random.h"
#include "engine/audio/audio_source.h"
#include "engine/reflect/describe.h"
#include "engine/render/particles/particle_system.h"
#include "frontend/settings/preferences.h"

namespace game {
namespace {

constexpr float kEchoVolume = 0.5f;
// A depth of 10 waits 0.1 s; from 25 down the cap holds.
constexpr float kSplashDelayPerDepth = 0.01f;  // seconds
constexpr float kMaxSplashDelay = 0.25f;

}  // namespace

COMPONENT(ExplosionSoundBehviour) {
  type.Authored(FIELDS(Near, audioSource, StartWhenAwake, Delay, DistantSound));
  type.Operations(METHODS(Play));
  // A pooled effect is reused without being created again, so this makes it sound again.
  type.Receives<msg::OnPoolableReinitialised>(&ExplosionSoundBehviour::OnFirstFrame);
}

void ExplosionSoundBehviour::OnCreate() {
  if (!audioSource) audioSource = object->GetComponent<AudioSource>();
  Global::main->AddAudioSource(audioSource);
}

void ExplosionSoundBehviour::OnFirstFrame() {
  if (StartWhenAwake) Play(Delay);
}

void ExplosionSoundBehviour::OnDestroy() {
  // On teardown Global::main may go first.
  if (Global::main) Global::main->RemoveAudioSource(audioSource);
}

void ExplosionSoundBehviour::Play(float delay) {
  audioSource->clip = Utils::PickRandom(Near);
  audioSource->PlayDelayed(delay);

  if (!UserPreferenceManager::Current().DistantSoundEffects) return;
  if (DistantSound == DistantSoundBehaviour::SoundType::None) return;
  // The position is read when the echo plays, not when it is asked for.
  CallAfter(delay,
            [this] { DistantSoundBehaviour::Instance->Play(DistantSound, object->Position(), kEchoVolume); });
}

COMPONENT(UnderwaterExplosionBehaviour) {
  type.Authored(FIELDS(GivenTop, MaxDistanceToSurface, DoSplash, Splash, SplashAudio));
}

void UnderwaterExplosionBehaviour::OnFirstFrame() {
  const float depth = std::abs(object->Position().y - GivenTop);
  if (!DoSplash || depth > MaxDistanceToSurface) return;
  // The splash keeps its x and moves only in height.
  Splash->object->SetPosition({Splash->object->Position().x, GivenTop});
  StartRoutine(DelayedSplash(Min(kSplashDelayPerDepth * depth, kMaxSplashDelay)));
}

Routine UnderwaterExplosionBehaviour::DelayedSplash(float seconds) {
  co_await Seconds(seconds);
  Splash->Play();
  SplashAudio->Play(0);
}

COMPONENT(OnlyExplosionBehaviour) {
  type.Saved(FIELDS(ExplosionParameters, ExplodeOnStart));
  type.Operations(METHODS(Explode));
}

void OnlyExplosionBehaviour::OnFirstFrame() {
  if (ExplodeOnStart) Explode();
}

void OnlyExplosionBehaviour::Explode() {
  // Overwrites the saved position, so the blast follows an object that has moved.
  ExplosionParameters.Position = object->Position();
  ExplosionCreator::Explode(ExplosionParameters);
}

}  // namespace game
