#pragma once

#include "core/prelude.h"
#include "engine/math/bounds.h"

namespace engine {
class AudioSource;
}  // namespace engine

namespace game {

/// Sets the volume of its object's audio source by how near the camera is to an area.
class RectangleAudioSourceBehaviour : public Component {
 public:
  /// Inside the area, and at `MaxDistance` from it. It goes on falling beyond that.
  float MaxVolume = 1;
  float MinVolume = 0;
  /// From its object's position, along the world's axes.
  Bounds Rectangle;
  float MaxDistance = 10;
  bool AutoPlayAndStopBasedOnDistance = true;

  void OnCreate() override;
  void OnAfterFrame() override;

 private:
  float Nearness(Vec2 offset) const;

  Ref<AudioSource> source;
};

}  // namespace game
