#pragma once

#include <vector>

#include "state/contraptions/contraption_outline.h"

namespace game {

/// The copy and paste keys. While the paste key is held, a ghost shows where the copy will land.
class SelectionClipboard {
 public:
  void HandleKeys();
  /// Takes the ghost away, if it shows.
  void CancelPaste();

 private:
  void Copy();
  void Paste();

  std::vector<RotatedRectangle> outline;  // of what was copied last
  bool showsGhost = false;
};

}  // namespace game
