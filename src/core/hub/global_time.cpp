// Pause, slow motion, and the pitch of the sounds that follow them.

#include "core/global.h"
#include "core/physical/physical_behaviour.h"
#include "core/utils/numbers.h"
#include "engine/audio/audio_source.h"
#include "engine/physics/physics.h"
#include "frontend/settings/preferences.h"
#include "interaction/dialogs/notifications.h"

namespace game {
namespace {

constexpr float kTimeScaleEasing = 15;  // per real second
/// Closer to its target than this, the time scale has arrived.
constexpr float kTimeScaleTolerance = 0.0001f;
constexpr float kExtraStepDelay = 0.05f;  // game seconds

}  // namespace

void Global::SetPaused(bool on) {
  paused = on;
  for (Ref<PhysicalBehaviour> body : PhysicalObjectsInWorld)
    if (body->rigidbody) body->rigidbody->SetInterpolated(CurrentInterpolationMode());
}

void Global::TogglePaused() {
  SetPaused(!paused);
  NotificationControllerBehaviour::Show(paused ? "Paused" : "Unpaused");
  CallAfter(kExtraStepDelay, physics::Step);
}

void Global::ToggleSlowmotion() {
  SlowMotion = !SlowMotion;
  NotificationControllerBehaviour::Show(SlowMotion ? "Slow motion enabled" : "Slow motion disabled");
  timeScaleTarget = SlowMotion ? UserPreferenceManager::Current().SlowMotionSpeed / 100 : 1;
}

void Global::OnGameOverlayActivated(bool active) {
  if (active ? paused : !hasBeenPausedByOverlay) return;
  hasBeenPausedByOverlay = active;
  SetPaused(active);
}

void Global::EaseTimeScale() {
  const float target = paused || pausedMenu ? 0 : timeScaleTarget;
  const float scale = Time::Scale();
  if (scale == target) return;

  const bool hasArrived = std::abs(target - scale) <= kTimeScaleTolerance;
  Time::SetScale(hasArrived ? target
                            : Utils::SmoothApproach(scale, target, kTimeScaleEasing, Time::RealDelta()));
  UpdatePitch(hasArrived ? target : scale);
}

void Global::AddAudioSource(Ref<AudioSource> source, bool isAmbience) {
  // Before the list grows, those that were destroyed without notice make room.
  if (audioSources.size() == audioSources.capacity()) {
    std::erase_if(audioSources, [](Ref<AudioSource> listed) { return !listed; });
    audioSources.reserve(audioSources.size() * 2);
  }
  audioSources.push_back(source);
  source->pitch = Time::Scale();
  if (!source->mixerGroup) source->mixerGroup = isAmbience ? Ambience : SoundEffects;
}

void Global::RemoveAudioSource(Ref<AudioSource> source) {
  // One that is being destroyed drops out by itself, which spares a search for each when a scene is cleared.
  if (source && !source->IsBeingDestroyed()) std::erase(audioSources, source);
}

void Global::UpdatePitch(float timeScale) {
  for (Ref<AudioSource> source : audioSources)
    if (source) source->pitch = timeScale;
}

}  // namespace game
