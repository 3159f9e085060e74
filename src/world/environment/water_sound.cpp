/*
 * Sets the sound's volume every frame from where the main camera stands relative to the rectangle.
 */
#include "world/environment/water_sound.h"

#include <cmath>

#include "engine/audio/audio_source.h"
#include "engine/reflect/describe.h"
#include "engine/render/camera.h"

namespace game {

COMPONENT(WaterSoundBehaviour) { type.Authored(FIELDS(AudioSource, AudioRect, SoftRange)); }

void WaterSoundBehaviour::OnFrame() {
  const Ref<Camera> camera = Camera::Main();
  if (AudioSource && camera) AudioSource->volume = VolumeAt(camera->object->Position());
}

float WaterSoundBehaviour::VolumeAt(Vec2 view) const {
  const Vec2 local = object->InverseTransformPoint(view);
  const Vec2 nearest = object->TransformPoint(AudioRect.ClosestPoint(local));
  const float bottom = AudioRect.Centre().y - AudioRect.Extents().y;
  // A rectangle without height counts as 1, which avoids dividing by zero.
  const float height = AudioRect.Extents().y > 0 ? std::abs(bottom - local.y) / AudioRect.Size().y : 1;
  // With SoftRange 20 and height 1, a view 10 units off gives 10, clamped to 1, and one 19.5 units
  // off gives 0.5.
  return Clamp01((SoftRange - Distance(nearest, view)) * height * height);
}

}  // namespace game
