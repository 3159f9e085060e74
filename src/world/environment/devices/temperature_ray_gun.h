#pragma once

#include "core/prelude.h"
#include "engine/scene/layer.h"

namespace engine {
class AudioClip;
class AudioSource;
class LineRenderer;
class ParticleSystem;
}  // namespace engine

namespace game {

class ActivationPropagation;
class PhysicalBehaviour;

/// Heats or cools what its beam falls on, for as long as it is held active and 0.1 s longer. Charge makes
/// it stronger.
class TemperatureRayGunBehaviour : public Component {
 public:
  /// Degrees Celsius added to the target in each physics step; below 0 for a cooling gun.
  float TemperatureDelta = 5;
  LayerMask Layers;
  Asset<AudioClip> InitialiseClip;
  Ref<game::PhysicalBehaviour> PhysicalBehaviour;
  Ref<ParticleSystem> Muzzle;
  Ref<ParticleSystem> Impact;
  /// The firing loop.
  Ref<engine::AudioSource> AudioSource;
  /// The beam, which starts at its object and runs along its right.
  Ref<engine::LineRenderer> LineRenderer;

  void OnPhysicsStep() override;
  void OnFrame() override;
  void OnDisable() override;
  void UseContinuous();

  bool IsFiring() const { return useHeat > 0; }

 private:
  void Fire();
  void StopFiring();

  float useHeat = 0;  // seconds of firing left
};

}  // namespace game
