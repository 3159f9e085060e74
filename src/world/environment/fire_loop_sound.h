#pragma once

#include "core/prelude.h"

namespace game {

/// On the hub's object: the crackle of all fires, as one loop for each patch of the map.
class FireLoopSoundControllerBehaviour : public Component {
 public:
  /// Moves the volume at a position towards the given one, by the share that the weight says.
  void FuzzySetVolumeAt(Vec2, float, float) {}
};

}  // namespace game
