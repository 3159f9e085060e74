#pragma once

#include "core/prelude.h"

namespace game {

class BloodContainer;
class PhysicalBehaviour;

/// A spout: while its body is used continuously, it pours the holder on its object into whatever holder lies
/// under `Point`.
class PointLiquidTransferBehaviour : public Component {
 public:
  enum class PointSpace { World, Self };

  Vec2 Point;
  PointSpace Space = PointSpace::World;
  float UnitsPerSecond = 0.56f;
  LayerMask Layers;

  void OnCreate() override;
  void OnPhysicsStep() override;

  /// Pours for that many seconds, if anything that takes liquid is there.
  void Transfer(float seconds);
  /// In the world.
  Vec2 GetPoint() const;

 private:
  Ref<game::BloodContainer> bloodContainer;
  Ref<game::PhysicalBehaviour> physicalBehaviour;
};

}  // namespace game
