#pragma once

#include "core/prelude.h"

namespace engine {
class AudioClip;
class AudioSource;
}  // namespace engine

namespace game {

class PhysicalBehaviour;

/// While used continuously, sprays a fan in front of it that sets fire to what it reaches, or, as an
/// extinguisher, puts fire out. It sprays nothing while it is wet.
class FlamethrowerBehaviour : public Component {
 public:
  enum class SprayEffect { Ignite = 0, Extinguish = 1 };

  /// Pooled; one is taken at each spray step.
  Asset<Prefab> particlePrefab;
  /// Its right axis is the spray's direction.
  Ref<GameObject> Muzzle;
  Asset<AudioClip> IgnitionSound;
  /// Plays the spraying loop.
  Ref<AudioSource> IgnitionSource;
  SprayEffect Effect = SprayEffect::Ignite;
  engine::LayerMask LayerMask;
  /// The spray's centre, in its own space.
  Vec2 Point;
  int RayCount = 16;
  float Range = 5;
  float Angle = 30;  // degrees, the width of the fan

  void OnCreate() override;
  void OnFrame() override;

  /// One puff of the spray: the particle, the centre and the fan.
  void SprayStep();

 private:
  void Affect(Vec2 point, Vec2 direction);

  float time = 0;  // seconds since the last spray step
  Ref<PhysicalBehaviour> phys;
};

}  // namespace game
