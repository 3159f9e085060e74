#pragma once

#include <box2d/box2d.h>

#include <vector>

/// The floor under the game's step time: bare 14-limb motorised ragdolls on the solver alone, kept awake as
/// living limbs are, at the game's default 16 + 16 iterations.
class Yardstick {
 public:
  struct Limb {
    int parent;
    float x, y, w, h, jointY;
  };
  static constexpr Limb kLimbs[] = {
      {-1, 0, 1.15f, .26f, .22f, 0},    {0, 0, 1.38f, .26f, .24f, 1.26f},  {1, 0, 1.64f, .28f, .28f, 1.50f},
      {2, 0, 1.94f, .26f, .30f, 1.79f}, {2, 0, 1.52f, .14f, .44f, 1.72f},  {4, 0, 1.08f, .14f, .46f, 1.30f},
      {2, 0, 1.52f, .14f, .44f, 1.72f}, {6, 0, 1.08f, .14f, .46f, 1.30f},  {0, 0, .82f, .20f, .48f, 1.05f},
      {8, 0, .35f, .18f, .48f, .58f},   {9, .05f, .06f, .30f, .10f, .11f}, {0, 0, .82f, .20f, .48f, 1.05f},
      {11, 0, .35f, .18f, .48f, .58f},  {12, .05f, .06f, .30f, .10f, .11f}};
  static constexpr float kDensity = 3;
  static constexpr float kFriction = 0.6f;
  static constexpr float kGroundFriction = 0.2f;
  static constexpr float kLimitRadians = 0.8f;
  static constexpr float kMotorTorque = 4.5f;
  static constexpr float kMotorGain = -5;

  /// Where a person starts: in a row, or in a heap.
  static b2Vec2 Place(int person, bool pile);

  Yardstick(int people, bool pile);

  void RewriteMotors();
  /// The part that is timed.
  void Step() { world.Step(.02f, 16, 16); }

 private:
  void AddPerson(b2Vec2 at, int index);

  b2World world{{0, -9.81f}};
  std::vector<b2RevoluteJoint*> joints;
};
