#pragma once

#include <array>
#include <type_traits>

#include "engine/base/service.h"
#include "engine/physics/solver/body.h"
#include "engine/physics/solver/joints.h"
#include "engine/physics/solver/touches.h"

namespace engine::solver {

/// The simulation behind the physics components. Nothing in this folder is for use outside physics.
class World final : private b2ContactFilter {
 public:
  World();
  static World& Get() { return Service<World>(); }
  /// With the queued moves and changes of shape applied.
  static World& Synced() {
    World& world = Get();
    if (!world.queuedBodies.empty() || !world.queuedColliders.empty()) world.Sync();
    return world;
  }

  void Step();
  void Show(float fraction);

  void SetLayersCollide(Layer a, Layer b, bool collide);
  /// By their layers and the ignored pairs.
  bool MayTouch(const Shape& a, const Shape& b) const {
    return collisionMasks[static_cast<size_t>(a.layer) % kLayerCount].Has(b.layer) && !a.Ignores(b);
  }
  /// The same, and neither on one body nor kept apart by a joint: what Box2D asks of its own pairs.
  bool MayMeet(const Shape& a, const Shape& b) const;

  /// Calls `visit` with every piece whose box, with some margin, overlaps `area`.
  template <class Visit>
  void ForEachNear(const b2AABB& area, Visit visit) const {
    struct Visitor {
      const World& world;
      Visit& visit;

      /// A visit that returns false ends the search.
      bool QueryCallback(int proxy) {
        if constexpr (std::is_same_v<decltype(visit(world.PieceOfProxy(proxy))), bool>) {
          return visit(world.PieceOfProxy(proxy));
        } else {
          visit(world.PieceOfProxy(proxy));
          return true;
        }
      }
    } visitor{*this, visit};
    BroadPhase().Query(&visitor, area);
  }
  const b2BroadPhase& BroadPhase() const { return box.GetContactManager().m_broadPhase; }
  const Piece& PieceOfProxy(int proxy) const {
    return Piece::Of(*static_cast<b2FixtureProxy*>(BroadPhase().GetUserData(proxy))->fixture);
  }

  b2World box;
  b2Body* ground;  // what joints to the world hold on to
  b2Body*
      scenery;  // carries the colliders without a body; apart from the ground, so that pinned things hit them
  std::vector<Body*> bodies;
  std::vector<Shape*> triggers;
  std::vector<Ref<Rigidbody>> queuedBodies;
  std::vector<Ref<Collider>> queuedColliders;
  Joints joints;
  Touches touches;
  std::array<LayerMask, kLayerCount> collisionMasks;
  int iterations = 16;
  uint64_t queryCount = 0;
  double solverSeconds = 0;

 private:
  bool ShouldCollide(b2Fixture* a, b2Fixture* b) override;
  void Sync();
  void Solve();
  void FindTriggerOverlaps();

  float shownFraction = 1;
  bool stepping = false;
};

}  // namespace engine::solver
