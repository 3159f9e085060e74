#pragma once

#include "engine/physics/joint.h"
#include "engine/physics/solver/piece.h"

namespace engine::solver {

/// Where a joint is being built: the owner is body A, and the connected body or the ground is body B.
struct JointSite {
  b2World& world;
  b2Body& owner;
  b2Body& connected;
  b2Body& ground;
  Affine ownerFrame;      // from the space of the joint's object to that of body A
  Affine connectedFrame;  // from the space of the connected object to that of body B
  Joint& joint;

  /// `degrees`, plus the whole turns that bring it nearest to the bodies' difference less `expected`. In
  /// radians.
  float NearestTurn(float degrees, float expected = 0) const;

  template <class Definition>
  b2Joint* Create(Definition& definition) const {
    if (!definition.bodyA) {
      definition.bodyA = &owner;
      definition.bodyB = &connected;
    }
    definition.collideConnected = joint.CollideConnected();
    definition.userData.pointer = reinterpret_cast<uintptr_t>(&joint);
    return world.CreateJoint(&definition);
  }

  template <class Definition>
  b2Joint* CreateAnchored(Definition& definition) const {
    const auto& anchored = static_cast<const AnchoredJoint&>(joint);
    definition.localAnchorA = ToBox(Bounded(ownerFrame.Point(anchored.Anchor()), kMaxCoordinate));
    definition.localAnchorB =
        ToBox(Bounded(connectedFrame.Point(anchored.ConnectedAnchor()), kMaxCoordinate));
    return Create(definition);
  }
};

/// The enabled joints.
class Joints {
 public:
  /// Null for those that the solver adds by itself.
  // Box2D keeps its user's pointer as an integer.
  static Joint* Of(b2Joint& joint) {
    return reinterpret_cast<Joint*>(joint.GetUserData().pointer);  // NOLINT(performance-no-int-to-ptr)
  }

  void Add(Joint& joint);
  void Remove(Joint& joint);
  void QueueBuild(Joint& joint);
  /// Joints that lack a body stay in the queue.
  void BuildQueued();
  void BreakOverloaded();

 private:
  std::vector<Joint*> all;
  std::vector<Ref<Joint>> unbuilt;
  std::vector<Ref<Joint>> breaking;
};

}  // namespace engine::solver
