#pragma once

#include <memory>
#include <vector>

#include "engine/physics/rigidbody.h"

namespace engine {
namespace solver {
class PieceBuilder;
class Shape;
}  // namespace solver

/// The narrowest gap between two colliders.
struct Separation {
  float distance = 0;  // 0 when they overlap; then both points lie in the overlap
  Vec2 point;
  Vec2 otherPoint;
};

/// A shape in its object's space, mirrored and stretched with it. It belongs to the nearest body on or
/// above its object, and is static without one. A shape with no extent touches nothing.
class Collider : public Component {
 public:
  ~Collider() override;

  Vec2 Offset() const { return offset; }
  void SetOffset(Vec2 newOffset);
  /// A trigger stops nothing and only reports what overlaps it.
  bool IsTrigger() const { return isTrigger; }
  void SetIsTrigger(bool on);
  /// Takes the place of the body's.
  const Asset<PhysicsMaterial>& Material() const { return material; }
  void SetMaterial(const Asset<PhysicsMaterial>& newMaterial);

  /// Empty when it has none.
  Ref<Rigidbody> AttachedBody() const;

  // In world space, and also while it is disabled.

  Bounds WorldBounds() const;
  bool Contains(Vec2 point) const;
  /// The point itself when it is inside.
  Vec2 ClosestPoint(Vec2 point) const;
  Separation SeparationFrom(Ref<Collider> other) const;

  // As of the last step.

  ContactList Contacts() const;
  /// In contact with it or, for a trigger, overlapping it.
  bool IsTouching(Ref<Collider> other) const;

  void OnEnable() override;
  void OnDisable() override;
  void OnMoved() override;
  void OnParentChanged() override;
  void OnLayerChanged() override;

 protected:
  Collider();

  /// Gives the shape about its offset.
  virtual void AddPieces(solver::PieceBuilder& builder) const = 0;
  void Reshape();

 private:
  friend solver::Shape;

  std::unique_ptr<solver::Shape> shape;
  Vec2 offset;
  bool isTrigger = false;
  Asset<PhysicsMaterial> material;
};

// A box, circle, capsule or polygon that is created without a size takes size and centre from the
// sprite on its object, and is one unit across if there is none.

class BoxCollider final : public Collider {
 public:
  Vec2 Size() const { return size; }
  void SetSize(Vec2 newSize);

  void OnCreate() override;

 private:
  void AddPieces(solver::PieceBuilder& builder) const override;

  Vec2 size;
};

/// Stays round when stretched, and follows the greater scale.
class CircleCollider final : public Collider {
 public:
  float Radius() const { return radius; }
  void SetRadius(float newRadius);

  void OnCreate() override;

 private:
  void AddPieces(solver::PieceBuilder& builder) const override;

  float radius = 0;
};

/// A box whose two shorter sides are half circles.
class CapsuleCollider final : public Collider {
 public:
  /// Including the round ends.
  Vec2 Size() const { return size; }
  void SetSize(Vec2 newSize);

  void OnCreate() override;

 private:
  void AddPieces(solver::PieceBuilder& builder) const override;

  Vec2 size;
};

/// An open line through points, solid from both sides. Two of them never collide.
class EdgeCollider final : public Collider {
 public:
  const std::vector<Vec2>& Points() const { return points; }
  void SetPoints(std::span<const Vec2> newPoints);

 private:
  void AddPieces(solver::PieceBuilder& builder) const override;

  std::vector<Vec2> points{{-0.5f, 0}, {0.5f, 0}};
};

/// One or more closed outlines, concave or not and of either winding. Each is filled: there are no holes.
class PolygonCollider final : public Collider {
 public:
  using Path = std::vector<Vec2>;
  struct Outline;

  const std::vector<Path>& Paths() const;
  void SetPaths(std::vector<Path> paths);
  /// Makes this its only path.
  void SetPath(Path path) { SetPaths({std::move(path)}); }

  void OnCreate() override;

 private:
  void AddPieces(solver::PieceBuilder& builder) const override;

  std::shared_ptr<const Outline> outline;  // shared by all that were traced from one sprite
};

}  // namespace engine
