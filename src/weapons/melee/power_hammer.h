#pragma once

#include <vector>

#include "core/prelude.h"

namespace engine {
class AudioClip;
class AudioSource;
class Collider;
struct Collision;
}  // namespace engine

namespace game {

class PhysicalBehaviour;

/// Turns a hard blow with its face into a shock that runs along the struck surface, away from the handle.
/// The handle must point down in its own space.
class PowerHammerBehaviour : public Component {
 public:
  Ref<Collider> powerImpactCollider;
  Ref<AudioSource> mainAudioSource;
  std::vector<Asset<AudioClip>> ImpactClips;
  /// The speed that the shock gives to all it reaches.
  float ForceMultiplier = 1;
  float Range = 1;
  float CameraShakeIntensity = 3;
  /// The impulse that a blow must exceed.
  float RequiredImpactForce = 15;
  LayerMask LayersToConsider;
  /// Added to each body that the shock reaches.
  float ImpactCharge = 0;
  /// Its y axis leaves the surface, and its x axis follows the shock.
  Asset<Prefab> HammerEffect;

  void OnCreate() override;
  void OnCollisionEnter2D(const Collision& collision);

 private:
  void Discharge(Ref<Collider> struck, Vec2 point, Vec2 normal);
  void ApplyForce(const Collider& collider, Vec2 blow) const;

  Ref<PhysicalBehaviour> physicalBehaviour;
  float lastImpactTime = -kLargestFloat;
};

}  // namespace game
