#pragma once

#include <vector>

#include "core/prelude.h"

namespace game {

class PhysicalBehaviour;

/// Destroys its whole item once all the bodies on and below its object have disintegrated.
class DisintegrationCounterBehaviour : public Component {
 public:
  int DisintegrationCount = 0;

  void OnFirstFrame() override;
  /// Also waits for a body that lies outside the item, such as a shard of it.
  void RegisterPseudoChild(Ref<PhysicalBehaviour> body);

 private:
  void Count(Ref<PhysicalBehaviour> gone);

  std::vector<Ref<PhysicalBehaviour>> children;
};

}  // namespace game
