#pragma once

#include <vector>

#include "core/prelude.h"

namespace engine {
class Collider;
class HingeJoint;
struct ContactPoint;
}  // namespace engine

namespace game {

class ActivationPropagation;
class PhysicalBehaviour;

/// A belt of motor rollers, which run while it is switched on, faster with charge.
class ConveyorBeltBehaviour : public Component {
 public:
  std::vector<Ref<HingeJoint>> WheelJoints;
  Ref<game::PhysicalBehaviour> PhysicalBehaviour;
  float Speed = 3;  // degrees per second
  /// Degrees per second added for each unit of charge.
  float ChargeInfluence = 1;
  bool Activated = false;

  /// Grows with the width of the belt, and turns round with its mirror image.
  float FinalSpeed() const;

  void OnFirstFrame() override { SetActivation(); }
  void OnDisable() override;
  void OnPhysicsStep() override;
  void Use(const ActivationPropagation& signal);

  void SetActivation();
};

/// A surface that carries what lies on it: each step it pushes every load towards the speed of the surface
/// less `Speed` along `Direction`, so loads travel against `Direction`. It has no switch of its own.
class ConveyorBeltEffector : public Component {
 public:
  Ref<engine::Collider> Collider;
  float Speed = 1;  // units per second
  /// Nothing reads it.
  float Strength = 0.1f;
  /// In the object's own space.
  Vec2 Direction{1, 0};
  /// The most contacts handled in a step. Below 0 counts as 0.
  int MaximumBodies = 64;

  void OnPhysicsStep() override;

  void ActOnContacts();
  void SlideBody(const ContactPoint& contact) const;

 private:
  Vec2 worldDir;
};

}  // namespace game
