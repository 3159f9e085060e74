#pragma once

#include <vector>

#include "core/prelude.h"

namespace engine {
class Collider;
class FixedJoint;
}  // namespace engine

namespace game {

class ActivationPropagation;
class PhysicalBehaviour;

/// A hand that takes the nearest holdable thing within reach when it is used, and lets go when used again.
/// What it holds is welded to it at one of the thing's holding positions, and passes through the person. It
/// lets go of what is pulled out of its reach, and takes up nothing far beyond it.
class GripBehaviour : public Component {
 public:
  /// One search looks at no more colliders than this.
  static constexpr int kSearchLimit = 32;

  Ref<game::PhysicalBehaviour> PhysicalBehaviour;
  Ref<game::PhysicalBehaviour> CurrentlyHolding;
  /// On the hand, in its own space.
  Vec3 GripPosition;
  /// World units around the grip point.
  float GripRadius = 2;
  /// The person's own, which the held thing passes through.
  std::vector<Ref<Collider>> CollidersToIgnore;
  bool isHolding = false;
  /// In the held body's own space.
  Vec2 NearestHoldingPos;
  /// The weld's anchors, kept for copies.
  Vec2 Anchor;
  Vec2 ConnectedAnchor;
  /// Shows the reach in the detail view.
  bool ShouldCreateGripZone = false;
  Ref<GameObject> GripZone;

  void OnCreate() override;
  void OnFirstFrame() override;
  void OnFrame() override;
  void OnPhysicsStep() override;

  void Use(const ActivationPropagation& signal);
  void PickUpNearestObject();
  void DropObject();
  /// Moves `body` so that its `holdingPoint` (in its own space) is on the grip point, and welds it there. A
  /// body far beyond the reach is refused with a warning, and the hand is left empty.
  void Attach(Ref<game::PhysicalBehaviour> body, Vec2 holdingPoint);
  void SetRange(float radius);
  /// Asks for, or releases, the held thing passing through the person.
  void RefreshNoCollide(bool ignore);
  void OnBeforeSerialise();

  /// In the world.
  Vec2 GripPoint() const;
  /// Where the held thing's holding position is, in the world; the grip point while nothing is held.
  Vec2 HeldPoint() const;
  /// The body nearest to the grip point by its holding positions, other than the person's own; none if no
  /// holdable body is in reach. `holdingPoint` gets the chosen position.
  Ref<game::PhysicalBehaviour> FindNearestHoldable(Vec2& holdingPoint) const;

 private:
  /// Lets the person and a dropped body collide again once they are apart, or after a while.
  Routine RestoreCollisions(Ref<game::PhysicalBehaviour> dropped);

  Ref<FixedJoint> joint;
};

}  // namespace game
