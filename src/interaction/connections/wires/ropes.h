#pragma once

// The distance wires that carry nothing but a load.

#include "interaction/connections/wires/distance_wire.h"

namespace game {

/// Holds any load until it is sliced.
class CableBehaviour final : public DistanceJointWireBehaviour {};

class RopeBehaviour final : public DistanceJointWireBehaviour {
 private:
  void Created() override { WeakenByBurning(); }
  void JointBroken() override { PlayBreakSound("Audio/rope snap"); }
};

/// A rod that holds any load until it is sliced.
class RigidWireBehaviour final : public DistanceJointWireBehaviour {
 private:
  int GetVertexCount() const override { return 1; }
  void Created() override { WhitenLegacyColour(); }
};

/// A rod that creaks, burns and snaps.
class WoodStrutBehaviour final : public DistanceJointWireBehaviour {
 private:
  int GetVertexCount() const override { return 1; }
  void Created() override;
  void Tick() override;
  void JointBroken() override;
};

}  // namespace game
