#pragma once

#include "interaction/connections/wires/distance_wire.h"

namespace game {

/// A wire that lights up when a signal passes.
class SignalWireBehaviour : public DistanceJointWireBehaviour {
 public:
  static constexpr float kWidth = 0.05f;

  /// Of the glow, far brighter than white.
  engine::Color Color{1, 11, 0};
  /// Otherwise not even a slice cuts it.
  bool CanBreak = false;

  /// Gives a line with one of the signal wires' materials its colour.
  static void SetGlowColour(LineRenderer& line, engine::Color glow);

  void Slice() override;

 protected:
  /// Overrides must call this.
  void Created() override;
  void JointBroken() override { PlayBreakSound("Audio/use wire break"); }
  void SendGlow();
};

}  // namespace game
