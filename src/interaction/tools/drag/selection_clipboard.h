#pragma once

#include <vector>

#include "state/contraptions/contraption_outline.h"

namespace game {

/// The copy and paste keys. While the paste key is held, a ghost shows where the copy will land.
class SelectionClipboard {
 public:
  void HandleKeys();

 private:
  void Copy();
  static void Paste();

  std::vector<RotatedRectangle> outline;  // of what was copied last
};

}  // namespace game
