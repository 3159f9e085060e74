#pragma once

#include "core/prelude.h"

namespace game {

/// A part that spins for show, speeding up while it is told to and slowing down by itself.
class CosmeticRotationBehaviour : public Component {
 public:
  /// About `X` or `Y` the part turns out of the picture, and so is seen to narrow and widen.
  enum class RotAxis { X, Y, Z };

  RotAxis Axis = RotAxis::Z;
  float RotationSpeedTarget = 10;  // degrees per second
  /// The share of its speed that it keeps over a second.
  float Dampening = 0.9f;
  /// The share of the gap to the target speed that it closes in a second, while it is told to turn.
  float Acceleration = 0.1f;
  bool ShouldRotate = true;

  void OnCreate() override;
  void OnFrame() override;

  float CurrentSpeed() const { return vel; }

 private:
  float rot = 0;  // degrees
  float vel = 0;  // degrees per second
  Vec2 shownScale{1, 1};
};

}  // namespace game
