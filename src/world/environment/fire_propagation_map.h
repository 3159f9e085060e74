#pragma once

#include <vector>

#include "core/prelude.h"

namespace game {

/// Points over a body's surface, across which its fire creeps.
class LocalFirePropagationMap : public Component {
 public:
  struct BurnPoint {
    Vec2 LocalPoint;
    float FireIntensity = 0;  // 0..1
  };

  std::vector<BurnPoint> Points;

  /// Lights the points around one of the world.
  void IgniteAt(Vec2) {}
  /// Of a point that burns at least that much, or -1.
  int GetRandomFireyIndex(float) const { return -1; }
};

}  // namespace game
