#pragma once

#include <optional>
#include <vector>

#include "state/object_state.h"

namespace game {

/// Holds what was last copied in this scene.
class ClipboardControllerBehaviour : public Component {
 public:
  static inline Ref<ClipboardControllerBehaviour> Main;

  std::optional<std::vector<ObjectState>> ObjectStateInClipboard;

  void OnCreate() override { Main = this; }
};

}  // namespace game
