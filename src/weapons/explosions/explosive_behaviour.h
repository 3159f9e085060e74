#pragma once

#include <string>

#include "core/prelude.h"

namespace game {

/// A charge on its object.
class ExplosiveBehaviour : public Component {
 public:
  /// Lets whoever added it find it again.
  std::string Tag;

  float Range = 27;
  float Delay = 2;  // seconds
  int FragmentationRayCount = 32;
  float DismemberChance = 0;
  bool DestroyOnExplode = true;
  bool ShouldCreateKillzone = true;

  // What sets it off
  bool ArmOnUse = true;
  bool ExplodesOnFragmentHit = false;
  float MinChargeToExplode = kInfinity;
  float ImpactForceThreshold = -1;
  float ExplodeBurnProgressThreshold = 2;
  float TemperatureLimit = 500;  // degrees Celsius
  float ShotExplodeChance = 1;

  void ForceImmediateExplosion() {}
};

}  // namespace game
