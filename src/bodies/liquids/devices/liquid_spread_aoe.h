#pragma once

#include "core/prelude.h"

namespace game {

class BloodContainer;

/// Splashes a holder's contents over what lies around, as when a flask shatters. It copies rather than
/// moves: the source keeps what it had.
class LiquidSpreadAoEBehaviour : public Component {
 public:
  /// At most this many colliders take a share.
  static constexpr int MaxColliders = 64;

  Ref<BloodContainer> LiquidContainer;
  float AmountMultiplier = 1;
  bool LimbsOnly = false;
  bool SpreadOnStart = false;
  float Range = 1;
  LayerMask Mask;

  void OnFirstFrame() override;
  /// Each holder in `Range` gets three times its share of the total, of every kind in the source.
  void Spread();
};

}  // namespace game
