#pragma once

#include "core/prelude.h"

namespace game {

/// Makes its object an explosive.
class ExplosiveBehaviour : public Component {
 public:
  float TemperatureLimit = 500;  // degrees Celsius
  float ShotExplodeChance = 1;
  bool ExplodesOnFragmentHit = false;
  /// Negative: impacts never set it off.
  float ImpactForceThreshold = -1;

  void ForceImmediateExplosion() {}
};

}  // namespace game
