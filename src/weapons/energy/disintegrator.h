#pragma once

#include "core/prelude.h"
#include "engine/physics/queries.h"

namespace engine {
class AudioClip;
class AudioSource;
class ParticleSystem;
class Rigidbody;
}  // namespace engine

namespace game {

class ActivationPropagation;

/// Fires one long ray that removes most of what it hits, a soft body always.
class DisintegratorBehaviour : public Component {
 public:
  Asset<AudioClip> ShotSound;
  float ShotVolume = 1;
  Ref<engine::ParticleSystem> ParticleSystem;
  Ref<engine::Rigidbody> Rigidbody;
  float RecoilForce = 0;
  float ImpactForce = 0;
  LayerMask LayersToHit;
  Asset<Prefab> Impact;
  /// Both in its own space.
  Vec2 barrelPosition;
  Vec2 barrelDirection{1, 0};

  void OnCreate() override;
  void Use(const ActivationPropagation& signal);
  void Fire();

 private:
  Ref<AudioSource> audioSource;
};

}  // namespace game
