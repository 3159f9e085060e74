#pragma once

#include <vector>

#include "engine/physics/queries.h"
#include "weapons/firearms/barrel.h"
#include "weapons/firearms/can_shoot.h"

namespace engine {
class AudioClip;
class AudioSource;
}  // namespace engine

namespace game {

class ActivationPropagation;
class PhysicalBehaviour;

/// Shoves what lies in front of it with a fan of short rays, the harder the more it is charged.
class PulseDrumBehaviour : public CanShoot {
 public:
  /// Hits that each ray of any drum can see.
  static constexpr int kBufferSize = 8;

  /// Both in its own space.
  Vec2 barrelPosition;
  Vec2 barrelDirection{1, 0};
  Ref<game::PhysicalBehaviour> PhysicalBehaviour;
  engine::LayerMask Layers;
  float BaseForce = 10;
  /// Force per unit of its own charge.
  float ChargeInfluence = 10;
  int RayCount = 6;
  float SpreadAngle = 30;  // degrees, across the whole fan
  float Range = 2;
  /// Width of the row that the rays leave from.
  float EmitterSize = 0.5f;
  Ref<engine::AudioSource> Source;
  std::vector<Asset<AudioClip>> Clips;

  Vec2 BarrelPosition() const override { return object->TransformPoint(barrelPosition); }
  /// Mirrored with the drum.
  Vec2 BarrelDirection() const { return MirroredBarrelDirection(*object, barrelDirection); }
  void Shoot() override;
  void Use(const ActivationPropagation& signal);

 private:
  static std::vector<RayHit>& Buffer();
};

}  // namespace game
