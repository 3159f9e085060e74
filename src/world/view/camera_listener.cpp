/*
 * Each frame turns the camera's zoom into a distance between 0 and 1, and sets the listener's
 * volume and the reverb's levels from it. OnFrame relies on the components that OnCreate looks up.
 * The distance is static, so the camera shake weakens by it too.
 */
#include "world/view/camera_listener.h"

#include "engine/audio/audio_listener.h"
#include "engine/reflect/describe.h"
#include "engine/render/camera.h"

namespace game {
namespace {

// Millibels.
constexpr float kDryWhenFar = -5000;
constexpr float kRoomWhenNear = -2000;
constexpr float kRoomWhenFar = -1000;

}  // namespace

COMPONENT(CameraListenerBehaviour) {
  type.Authored(FIELDS(orthosizeMin, orthosizeMax, masterVolumeCurve, dryVolumeCurve));
  type.Operations(METHODS(Mute, Unmute));
}

void CameraListenerBehaviour::OnCreate() {
  main = this;
  NormalisedDistance = 0;
  camera = object->GetComponent<Camera>();
  listener = object->GetComponent<AudioListener>();
  reverbFilter = object->GetComponent<AudioReverbFilter>();
}

void CameraListenerBehaviour::OnFrame() {
  NormalisedDistance = InverseLerp(orthosizeMin, orthosizeMax, camera->orthographicSize);
  listener->volume = muted ? 0 : masterVolumeCurve.Evaluate(NormalisedDistance);
  const float dry = dryVolumeCurve.Evaluate(NormalisedDistance);
  // A dry value of 1 gives levels of 0 and -2000, a value of 0 gives -5000 and -1000. A curve that
  // leaves that range overshoots them, as nothing clamps here.
  reverbFilter->dryLevel = LerpUnclamped(kDryWhenFar, 0, dry);
  reverbFilter->room = LerpUnclamped(kRoomWhenFar, kRoomWhenNear, dry);
}

}  // namespace game
