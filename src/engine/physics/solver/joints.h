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
  /// Whether an anchor, in the frame of its Box2D body, lies farther than `kMaxAnchorReach` outside a body
  /// that moves, where only garbage puts it. Warns once for each joint.
  bool RefusesAnchors(b2Vec2 anchorA, b2Vec2 anchorB) const;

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
    return PlaceAnchors(definition) ? Create(definition) : nullptr;
  }

  /// A weld; a rigid one is held where the solver can hold it (`HoldByEasierBody`).
  b2Joint* CreateWeld(b2WeldJointDef& definition, bool rigid) const;
  /// A slider. Box2D keeps its line on body A and turns that line about A by the lever from A's centre to B's
  /// anchor: a body that lies far along a line to the world would have so long a lever that the solver flings
  /// it. So a slider to the world keeps its line on the world, body A, and the owner is body B; the slider
  /// reads its translation, speed and limits the other way round (`FromWorld`).
  b2Joint* CreateSlider(b2PrismaticJointDef& definition) const;
  /// Whether the joint was built with the world as body A.
  static bool FromWorld(const b2Joint& joint);

 private:
  template <class Definition>
  bool PlaceAnchors(Definition& definition) const {
    const auto& anchored = static_cast<const AnchoredJoint&>(joint);
    definition.localAnchorA = ToBox(Bounded(ownerFrame.Point(anchored.Anchor()), kMaxCoordinate));
    definition.localAnchorB =
        ToBox(Bounded(connectedFrame.Point(anchored.ConnectedAnchor()), kMaxCoordinate));
    return !RefusesAnchors(definition.localAnchorA, definition.localAnchorB);
  }

  /// A rigid weld holds its bodies in one pose by whatever point it holds them. Held by a point farther than
  /// `Joints::kMaxWeldReach` outside the body that is the easier to turn, as a binding between bodies far
  /// apart is, the solver's sums would have the leverage to fling that body. So such a weld is held by that
  /// body's centre of mass, and the other anchor moves along so that the pose stays the same. The joint keeps
  /// how far body B's anchor moved, to tell its torque as at its own point.
  void HoldByEasierBody(b2WeldJointDef& definition) const;
};

/// The enabled joints.
class Joints {
 public:
  /// No map is so wide that a joint holds a body by a point this far outside its shapes.
  static constexpr float kMaxAnchorReach = 10000;  // world units
  /// The solver holds a rigid weld by a point at most this far outside the body easier to turn.
  static constexpr float kMaxWeldReach = 1;  // world units

  /// Null for those that the solver adds by itself.
  // Box2D keeps its user's pointer as an integer.
  static Joint* Of(b2Joint& joint) {
    return reinterpret_cast<Joint*>(joint.GetUserData().pointer);  // NOLINT(performance-no-int-to-ptr)
  }

  /// Box2D closes the whole gap between the anchors of a hinge or a weld within one step, and a gap much
  /// wider than the light bodies it holds, as a teleport or a drag in a paused world leaves, then flings them
  /// ever further through the joints beside it until the solver overflows. So the gap that a step sees is at
  /// most this, and a wider one closes over several steps.
  static constexpr float kMaxGapPerStep = 0.5f;  // world units
  /// The same for how far a weld is turned from its pose, which swings an anchor far out on the turned body.
  static constexpr float kMaxTurnPerStep = 0.05f;  // radians

  void Add(Joint& joint);
  void Remove(Joint& joint);
  void QueueBuild(Joint& joint);
  /// Joints that lack a body stay in the queue.
  void BuildQueued();
  void BreakOverloaded();
  /// A rigid weld is held by the body that was the easier to turn when it was built
  /// (`JointSite::HoldByEasierBody`). Once a body starts or stops moving, the other may be the easier, so
  /// its welds that a far point holds are built afresh.
  static void RebuildFarWelds(b2Body& body);

  /// Looks at the joint's gap in the steps to come, until it is narrow: after it is built, or one of its
  /// bodies is put somewhere.
  void WatchGap(Joint& joint);
  /// Around a step: hands Box2D anchors that lie at most `kMaxGapPerStep` apart and welds turned at most
  /// `kMaxTurnPerStep` from their pose, and then the true ones.
  void NarrowGaps();
  void RestoreAnchors();

 private:
  struct Narrowed {
    b2Joint* joint;
    b2Vec2 localAnchorA, localAnchorB;
    float referenceAngle;  // of a weld
  };

  std::vector<Joint*> all;
  std::vector<Ref<Joint>> unbuilt;
  std::vector<Ref<Joint>> breaking;
  std::vector<Ref<Joint>> gapWatched;
  std::vector<Narrowed> narrowed;
};

}  // namespace engine::solver
