#pragma once

#include "core/prelude.h"

namespace engine {
class Text;
}

namespace game {

/// Names the bodies that the camera follows.
class FollowingViewBehaviour : public Component {
 public:
  Ref<engine::Text> Text;

  void OnFrame() override;
};

}  // namespace game
