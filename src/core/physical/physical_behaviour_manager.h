#pragma once

#include "core/behaviour_manager.h"
#include "core/physical/physical_behaviour.h"

namespace game {

/// Ticks the hub's bodies.
class PhysicalBehaviourManager final : public BehaviourManager<PhysicalBehaviour> {
 public:
  const std::vector<Ref<PhysicalBehaviour>>& GetCollection() override;
};

}  // namespace game
