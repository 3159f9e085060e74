#pragma once

#include "core/prelude.h"

namespace game {

/// Catches a radio signal, best when it stands the way `CorrectUp` points. An energy wire carries what it
/// catches to a receiver.
class AntennaBehaviour : public Component {
 public:
  Vec2 CorrectUp{0, 1};
  /// Larger keeps the signal strong further from upright: it widens the peak, and lying flat still gives 0.
  float Fuzziness = 0.15f;

  /// 0..1: 1 standing along `CorrectUp`, 0 lying across it.
  float GetSignalStrength() const;
};

}  // namespace game
