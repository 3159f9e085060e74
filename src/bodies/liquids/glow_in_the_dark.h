#pragma once

#include "core/prelude.h"

namespace game {

/// A faint green light around its object, for as long as the component exists.
class GlowInTheDarkBehaviour : public Component {
 public:
  void OnFirstFrame() override;
  void OnDestroy() override { Destroy(glow); }

 private:
  /// The light is its child.
  Ref<GameObject> glow;
};

}  // namespace game
