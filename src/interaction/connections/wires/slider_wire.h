#pragma once

#include "interaction/connections/wires/wire.h"

namespace game {

/// A rail along the line between its anchors, on which the bodies slide freely but cannot turn.
class SliderJointWireBehaviour final : public WireBehaviour {
 public:
  Ref<SliderJoint> typedJoint;

 private:
  void SetUpJoint() override;
  int GetVertexCount() const override { return 2; }
  void Created() override;
};

}  // namespace game
