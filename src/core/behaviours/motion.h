#pragma once

// Components that place or turn their object.

#include "core/prelude.h"

namespace engine {
class Rigidbody;
}  // namespace engine

namespace game {

/// Lets its object wander about the world's origin.
class SlightMovement : public Component {
 public:
  float Intensity = 1;  // world units
  float Speed = 1;

  void OnFrame() override;
};

/// Turns a flying body to face the way it goes, as fletching does.
class PointToVelocityBehaviour : public Component {
 public:
  /// Its front, in its own space.
  Vec2 direction{1, 0};
  /// Torque for each degree that it is off and each unit of speed.
  float intensity = 1;

  void OnCreate() override;
  void OnPhysicsStep() override;

 private:
  Ref<Rigidbody> body;
};

/// Puts its object at its parent's origin.
class ResetTransformBehaviour : public Component {
 public:
  /// Flags. The position has no bit, because it is always reset.
  enum class TransformReset { Position = 0, Rotation = 1, Scale = 2, RotationAndScale = 3 };

  bool ResetOnStart = true;
  TransformReset ToReset = TransformReset::Position;

  void OnFirstFrame() override;
  void ResetTransform();

 private:
  bool Resets(TransformReset flag) const { return static_cast<int>(ToReset) & static_cast<int>(flag); }
};

}  // namespace game
