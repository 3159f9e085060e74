#pragma once

#include "engine/physics/collider.h"
#include "engine/physics/solver/piece.h"

namespace engine::solver {

struct Touch;

/// From an object's space to the turned but unscaled frame of a body on or above it.
Affine ToBodyFrame(const GameObject& object, const GameObject& bodyObject);
/// The nearest body on or above an object.
Ref<Rigidbody> BodyAbove(const GameObject& object);

/// The solver's side of a `Collider`: its pieces and, while it is in the world, their fixtures.
class Shape {
 public:
  explicit Shape(Collider& owner) : owner(owner) {}
  ~Shape();
  static Shape& Of(Collider& collider) { return *collider.shape; }

  /// Asks for an `Update` at the next `World::Sync`.
  void Queue();
  void QueueRebuild();
  void Update();
  void Leave();
  /// Brings `pieces` and `Frame` up to date, in the world or not.
  const Shape& Current();

  void ApplyMaterial();
  void Refilter();
  void WakeOverlapping() const;
  void Ignore(Shape& other, bool ignore);
  bool Ignores(const Shape& other) const;

  const b2Transform& Frame() const;
  bool Overlaps(const Piece& piece, const b2Transform& frame) const;
  bool Contains(b2Vec2 point) const;
  /// The object that stands for it in reports and hits.
  Ref<GameObject> Object() const { return attached ? attached->object : owner.object; }

  Collider& owner;
  b2Body* box = nullptr;  // null while it is out of the world
  Body* body = nullptr;   // null also for scenery
  Ref<Rigidbody> attached;
  Layer layer = Layer::Default;
  bool isTrigger = false;
  uint64_t lastQuery = 0;
  size_t slotOnLayer = 0;  // where it is in the world's list of its layer
  std::vector<Piece> pieces;
  std::vector<Touch*> touches;

 private:
  void Enter(Body* newBody, const Affine& newPlacement);
  void BuildPieces(const Affine& toFrame);

  std::vector<Shape*> ignored;
  Affine placement;
  bool queued = false;
  bool stale = false;
};

}  // namespace engine::solver
