#pragma once

#include "core/prelude.h"

namespace engine {
class AudioClip;
class SpriteRenderer;
}  // namespace engine

namespace game {

/// Throws spikes in all directions, as hot as it is itself.
class SpikeGrenadeBehaviour : public Component {
 public:
  int SpikeCount = 12;
  /// A body that points along its x axis.
  Asset<Prefab> SpikePrefab;
  /// The impulse of a spike, give or take.
  float SpikeForce = 10;
  float Delay = 2;  // seconds
  Asset<AudioClip> IgniteSound;
  Asset<Prefab> ExplosionVFX;
  Ref<SpriteRenderer> Light;
  /// Nothing reads these two.
  float DirectRange = 4;
  LayerMask CollisionLayers;

  /// A copy of an ignited one starts its fuse afresh.
  bool Ignited = false;

  void Ignite();
  void Use();
  void OnFirstFrame() override;

 private:
  Routine BurnFuse();
  void ThrowSpike(float temperature) const;

  RoutineHandle fuse;
};

}  // namespace game
