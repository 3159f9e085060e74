#pragma once

#include "interaction/connections/wires/wire.h"

namespace game {

/// A straight coil, whose texture repeats once for each unit of its length at rest and stretches with it.
class SpringCableBehaviour : public WireBehaviour {
 public:
  Ref<SpringJoint> typedJoint;
  /// At rest.
  float targetDistance = 0;
  float SpringStrength = 2;  // hertz

 protected:
  void SetUpJoint() override;
  int GetVertexCount() const override;
  void Created() override;
};

}  // namespace game
