/*
 * Turns the camera's offset from the object into a nearness on each frame, blends the volume from
 * that, and can start or stop the source by the result.
 */
#include "core/behaviours/rectangle_audio_source.h"

#include "core/global.h"
#include "engine/audio/audio_source.h"
#include "engine/reflect/describe.h"

namespace game {

COMPONENT(RectangleAudioSourceBehaviour) {
  type.Authored(FIELDS(MaxVolume, MinVolume, Rectangle, MaxDistance, AutoPlayAndStopBasedOnDistance));
}

void RectangleAudioSourceBehaviour::OnCreate() { source = object->GetComponent<AudioSource>(); }

void RectangleAudioSourceBehaviour::OnAfterFrame() {
  const float volume =
      LerpUnclamped(MinVolume, MaxVolume, Nearness(Global::CameraPosition() - object->Position()));
  if (AutoPlayAndStopBasedOnDistance) {
    // Returns before the volume is written, so a stopped source keeps its last one.
    if (volume <= kSmallestFloat) return source->Stop();
    if (!source->IsPlaying()) source->Play();
  }
  source->volume = volume;
}

float RectangleAudioSourceBehaviour::Nearness(Vec2 offset) const {
  if (Rectangle.Contains(offset) && offset.x < Rectangle.max.x && offset.y < Rectangle.max.y) return 1;
  if (MaxDistance <= kSmallestFloat) return 0;
  // With MaxDistance at 10, 4 units away gives 0.6 and 15 gives -0.5, which the unclamped blend
  // carries below MinVolume.
  return 1 - Distance(offset, Rectangle.ClosestPoint(offset)) / MaxDistance;
}

}  // namespace game
