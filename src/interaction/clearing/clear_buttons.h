#pragma once

// Each of these asks before it clears anything.

#include "core/prelude.h"

namespace game {

/// Empties the sandbox and loads its map afresh.
class ClearButtonBehaviour : public Component {
 public:
  /// The layers of items and debris.
  LayerMask ToRemove;

  void ClearEverything();

 private:
  void ClearNow();
};

/// Removes debris and stains.
class ClearDebrisBehaviour : public Component {
 public:
  void Clear();
};

class ClearLivingBehaviour : public Component {
 public:
  void Clear();
};

}  // namespace game
