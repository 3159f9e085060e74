#pragma once

#include "core/prelude.h"

namespace game {

class LimbBehaviour;

/// Shows the heart rate of the limb that a liquid conduit joins it to.
class HeartMonitorBehaviour : public Component {
 public:
  /// Both are kept up to date by the conduit, in every physics step.
  Ref<LimbBehaviour> ConnectedLimb;
  bool IsConnected = false;
};

}  // namespace game
