#pragma once

#include <array>
#include <bit>
#include <type_traits>

#include "engine/base/service.h"
#include "engine/physics/solver/body.h"
#include "engine/physics/solver/joints.h"
#include "engine/physics/solver/settling.h"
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
    SearchTree(area, visit);
  }
  /// The same for pieces on the given layers, and perhaps some others. Layers that hold few pieces, such as
  /// the map's bounds, are looked through whole, which spares a search of a tree full of objects.
  template <class Visit>
  void ForEachNear(const b2AABB& area, LayerMask layers, Visit visit) const {
    if (!ForEachOfFew(layers, [&](const Shape& shape) {
          for (const Piece& piece : shape.pieces)
            if (b2TestOverlap(piece.Box(shape.Frame()), area) && !Visited(visit, piece)) return false;
          return true;
        }))
      SearchTree(area, visit);
  }
  /// Calls `visit` with each shape in the world on the given layers, if they are few, until it returns
  /// false; and returns false, visiting none, if they are not.
  template <class Visit>
  bool ForEachOfFew(LayerMask layers, Visit visit) const {
    size_t shapes = 0, pieces = 0;
    for (uint32_t bits = layers.bits; bits != 0; bits &= bits - 1) {
      for (const Shape* shape : onLayer[std::countr_zero(bits)]) {
        pieces += shape->pieces.size();
        if (++shapes > kFewShapes || pieces > kFewPieces) return false;
      }
    }
    for (uint32_t bits = layers.bits; bits != 0; bits &= bits - 1)
      for (Shape* shape : onLayer[std::countr_zero(bits)])
        if (!visit(*shape)) return true;
    return true;
  }
  /// Keeps `onLayer` up to date.
  void AddToLayer(Shape& shape);
  void RemoveFromLayer(Shape& shape);

  /// Differs whenever a query could find something else than before: after each step, and after anything was
  /// moved by hand, made, reshaped or put on another layer. Never the same in two worlds, so that what is
  /// kept for it can tell.
  uint64_t Changes() const { return changes; }

 private:
  static constexpr size_t kFewShapes = 16;
  static constexpr size_t kFewPieces = 48;

  template <class Visit>
  static bool Visited(Visit& visit, const Piece& piece) {
    if constexpr (std::is_same_v<decltype(visit(piece)), bool>) {
      return visit(piece);
    } else {
      visit(piece);
      return true;
    }
  }
  template <class Visit>
  void SearchTree(const b2AABB& area, Visit& visit) const {
    struct Visitor {
      const World& world;
      Visit& visit;

      /// A visit that returns false ends the search.
      bool QueryCallback(int proxy) { return Visited(visit, world.PieceOfProxy(proxy)); }
    } visitor{*this, visit};
    BroadPhase().Query(&visitor, area);
  }

 public:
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
  std::array<std::vector<Shape*>, kLayerCount> onLayer;  // the shapes in the world, by layer
  std::vector<Ref<Rigidbody>> queuedBodies;
  std::vector<Ref<Collider>> queuedColliders;
  Joints joints;
  Touches touches;
  Settling settling;
  std::array<LayerMask, kLayerCount> collisionMasks;
  int iterations = 16;
  uint64_t queryCount = 0;
  double solverSeconds = 0;

 private:
  bool ShouldCollide(b2Fixture* a, b2Fixture* b) override;
  void Sync();
  void Solve();
  void RecoverOwnBodies();
  void FindTriggerOverlaps();

  void NoteChange();

  float shownFraction = 1;
  bool stepping = false;
  uint64_t changes = 0;
};

}  // namespace engine::solver
