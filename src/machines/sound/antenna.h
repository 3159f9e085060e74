#pragma once

#include "core/prelude.h"

namespace game {

/// Plays what the antennas that energy wires link to it receive.
class AntennaReceiverBehaviour : public Component {
 public:
  /// The wires keep these two.
  int ConnectedAntennae = 0;
  float SignalStrength = 0;

  /// A wire has linked an antenna to it.
  void Connect() {}
};

}  // namespace game
