#pragma once

#include "core/prelude.h"

namespace game {

/// What the buttons beside the indicators do, so that a finger can do what the hot keys can.
class SandboxControls : public Component {
 public:
  void Undo();
  void TogglePaused();
  void ToggleSlowmotion();
  void ToggleLimbStatus();
  void ToggleThermalVision();
  void OpenPauseMenu();
};

}  // namespace game
