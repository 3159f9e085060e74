#pragma once

#include "core/prelude.h"
#include "engine/physics/queries.h"

namespace game {

class DecalDescriptor;
class DeleteAfterTime;

/// A bolt that bounces off everything, losing a tenth of its life at each bounce.
class IonBoltBehaviour : public Component {
 public:
  float Speed = 1;
  Asset<DecalDescriptor> ImpactDecal;
  Asset<Prefab> ImpactEffect;
  Asset<Prefab> EndOfLifeEffect;
  /// Left behind to fade when the bolt ends.
  Ref<GameObject> Particles;
  float ImpactStrength = 0;
  LayerMask Layers;
  float Damage = 1;  // not read
  float DecalSize = 0.5f;
  float AoERadius = 1;
  Ref<game::DeleteAfterTime> DeleteAfterTime;

  void OnCreate() override;
  void OnFirstFrame() override;
  void OnFrame() override;

 private:
  void EndOfLife();
  void Hit(const RayHit& hit);
};

}  // namespace game
