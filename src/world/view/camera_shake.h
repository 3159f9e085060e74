#pragma once

#include "core/prelude.h"

namespace game {

/// On the camera. It moves the root of the camera's rig, which must therefore hold nothing else.
class CameraShakeBehaviour : public Component {
 public:
  static inline Ref<CameraShakeBehaviour> main;

  /// The shake that has yet to die away.
  float shakeIntensity = 0;

  void OnCreate() override { main = this; }
  void OnPhysicsStep() override;
  void OnFrame() override;

  /// Adds the shake of an event in the world. With a `distanceInfluence` of 0 it does not matter where.
  void Shake(float intensity, Vec2 position, float distanceInfluence = 1);
  /// Wanders between -1 and 1 with game time, differently for each `seed`.
  static float Noise(float seed);
};

}  // namespace game
