#pragma once

#include "core/prelude.h"

namespace game {

/// Mirrors the joints on and below its object if that is mirrored on its first frame.
class HingeJointLimitAutofixBehaviour : public Component {
 public:
  bool IsFlipped = false;

  void OnFirstFrame() override;

  void FixHinges();
  void FixSlider();
  /// Has fixed joints take the pose that their bodies are in now.
  void FixedFixed();
};

}  // namespace game
