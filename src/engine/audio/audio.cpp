/*
 * A thin front over one shared System: opening it picks speakers or loopback, and Update advances
 * it by real time.
 */
#include "engine/audio/audio.h"

#include "engine/audio/audio_system.h"
#include "engine/base/service.h"
#include "engine/platform/log.h"
#include "engine/scene/time.h"

namespace engine::audio {

void OpenSpeakers() {
  if (!Service<System>().Open(false)) LogWarning("No sound device was found; playing in silence");
}

void OpenLoopback() {
  if (!Service<System>().Open(true)) LogError("The loopback sound device could not be opened");
}

// The exchange leaves an empty list behind, so each sample is handed out once.
std::vector<float> TakeHeard() { return std::exchange(Service<System>().heard, {}); }
std::vector<StartedClip> TakeStarted() { return std::exchange(Service<System>().started, {}); }
int HeardCount() { return Service<System>().VoicesInUse(); }

void Update() {
  // Without a System there is nothing to advance, and the frame is skipped.
  if (System* system = FindService<System>()) system->Update(Time::RealDelta());
}

}  // namespace engine::audio
