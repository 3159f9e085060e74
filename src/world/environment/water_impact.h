#pragma once

#include "core/prelude.h"

namespace game {

struct Shot;

/// Splashes where its object is shot: on a water body's object, which must lie on the layer "Water" for
/// bullets to find it.
class WaterImpactBehaviour : public Component {
 public:
  Asset<Prefab> Splash;
  /// The splash's loudness is the shot's strength divided by this.
  float VolumeDenominator = 25;
  bool AffectVolume = true;

  void Shot(const game::Shot& shot);
};

}  // namespace game
