#pragma once

#include <vector>

#include "core/prelude.h"

namespace game {

/// Destroys its object once all that were below it on creation are gone.
class DestroyWhenAllChildrenDestroyed : public Component {
 public:
  /// Not waited for. This does not pass to their children.
  std::vector<Ref<GameObject>> Exclude;

  void OnCreate() override;

 private:
  void CountLoss();

  int remaining = 0;
};

}  // namespace game
