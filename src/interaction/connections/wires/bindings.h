#pragma once

#include <vector>

#include "interaction/connections/wires/wire.h"

namespace game {

/// The family of wires that weld two bodies together, which then pass through each other.
class FixedJointWireBehaviour : public WireBehaviour {
 public:
  Ref<FixedJoint> typedJoint;
  /// Where the line ends, since the joint's anchors lie on one point. In the space of the far body, or
  /// without one in its own.
  Vec2 localRenderEndpoint;

 protected:
  void SetUpJoint() override;
  void ShapeLine(std::span<Vec2> vertices) override;
  /// Overrides must call this.
  void Created() override;
};

/// Holds any load until it is sliced.
class FixedCableBehaviour final : public FixedJointWireBehaviour {
 private:
  void Created() override;
};

/// A bar behind the bodies, which groans under a load and can break.
class SteelBindingBehaviour : public FixedJointWireBehaviour {
 protected:
  void Created() override;
  void Tick() override;
  void JointBroken() override { PlayBreakSound("Audio/steel break"); }
  virtual std::string_view StressSoundFolder() const { return "Audio/metal stress"; }

 private:
  std::vector<Asset<AudioClip>> stress;
};

class WoodenBindingBehaviour final : public SteelBindingBehaviour {
 private:
  void JointBroken() override { PlayBreakSound("Audio/wooden binding break"); }
  std::string_view StressSoundFolder() const override { return "Audio/wooden binding stress"; }
};

}  // namespace game
