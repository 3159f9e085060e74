#pragma once

#include "core/behaviour_manager.h"
#include "world/environment/water.h"

namespace game {

/// Ticks the water bodies, and tells every body whether it is under water. One in a scene.
class WaterBehaviourManager final : public BehaviourManager<WaterBehaviour> {
 public:
  const std::vector<Ref<WaterBehaviour>>& GetCollection() override { return WaterBehaviour::waters(); }
  void OnPhysicsStep() override;

 private:
  bool bodiesMayBeWet = true;
  Ref<PhysicalBehaviour> newestBody;
};

}  // namespace game
