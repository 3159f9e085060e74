/*
 * Ties a collider component to the solver shape that it owns from construction to destruction.
 * Changes to the component are passed on to the shape, and the offset and trigger setters ask for
 * a rebuild only when the value differs. Geometry queries take the shape's current pieces and
 * their frame, work in solver units and convert the results back. Contact queries read the touches
 * recorded for the shape.
 */
#include "engine/physics/collider.h"

#include "engine/physics/solver/world.h"
#include "engine/reflect/describe.h"

namespace engine {

using namespace solver;

COMPONENT(Collider) { type.Authored(ACCESSORS(Offset, IsTrigger, Material)); }

// The derived part does not exist yet, so the constructor of `Shape` must not call `AddPieces()`.
Collider::Collider() : shape(std::make_unique<Shape>(*this)) {}
// Defined here because `unique_ptr` needs the complete `Shape` to delete it, and the header only
// declares that class.
Collider::~Collider() = default;

void Collider::OnEnable() { shape->Queue(); }
void Collider::OnMoved() { shape->Queue(); }
void Collider::OnParentChanged() { shape->Queue(); }
void Collider::OnLayerChanged() { shape->Refilter(); }

void Collider::OnDisable() {
  shape->Leave();
  World::Get().touches.ReportGone(*shape);
}

void Collider::Reshape() { shape->QueueRebuild(); }

void Collider::SetOffset(Vec2 newOffset) {
  // A NaN or infinite offset is dropped before `std::exchange` can store it.
  if (IsFinite(newOffset) && std::exchange(offset, newOffset) != newOffset) Reshape();
}

void Collider::SetIsTrigger(bool on) {
  if (std::exchange(isTrigger, on) != on) Reshape();
}

void Collider::SetMaterial(const Asset<PhysicsMaterial>& newMaterial) {
  material = newMaterial;
  shape->ApplyMaterial();
}

Ref<Rigidbody> Collider::AttachedBody() const {
  if (!IsActiveAndEnabled()) return BodyAbove(*object);
  World::Synced();
  return shape->attached;
}

Bounds Collider::WorldBounds() const {
  const Shape& current = shape->Current();
  // Without pieces there is no first box to grow, so the result has no size and sits at the
  // offset.
  if (current.pieces.empty()) return Bounds::FromCentre(object->TransformPoint(offset), {});
  const b2Transform& frame = current.Frame();
  b2AABB box = current.pieces[0].Box(frame);
  for (size_t i = 1; i < current.pieces.size(); ++i) box.Combine(current.pieces[i].Box(frame));
  return {FromBox(box.lowerBound), FromBox(box.upperBound)};
}

bool Collider::Contains(Vec2 point) const {
  return IsInWorld(point) && shape->Current().Contains(ToBox(point));
}

Vec2 Collider::ClosestPoint(Vec2 point) const {
  Vec2 closest = object->TransformPoint(offset);
  if (!IsInWorld(point)) return closest;
  const Shape& current = shape->Current();
  // Each piece is measured against a circle of radius 0 at the point. A gap of 0 ends the search
  // with the point itself; otherwise the nearest piece wins, and the first among equals.
  float least = kInfinity;
  for (const Piece& piece : current.pieces) {
    const b2DistanceOutput gap = Gap(piece, current.Frame(), Piece::Circle(point, 0), Unmoved());
    if (gap.distance == 0) return point;
    if (gap.distance >= least) continue;
    least = gap.distance;
    closest = FromBox(gap.pointA);
  }
  return closest;
}

Separation Collider::SeparationFrom(Ref<Collider> other) const {
  const Shape &own = shape->Current(), &theirs = other->shape->Current();
  // If either side has no pieces, this start value is returned: an infinite distance and the
  // positions of the two objects.
  Separation least{kInfinity, object->Position(), other->object->Position()};
  for (const Piece& a : own.pieces) {
    for (const Piece& b : theirs.pieces) {
      const b2DistanceOutput gap = Gap(a, own.Frame(), b, theirs.Frame());
      if (gap.distance < least.distance) least = {gap.distance, FromBox(gap.pointA), FromBox(gap.pointB)};
    }
  }
  return least;
}

ContactList Collider::Contacts() const {
  ContactList contacts;
  for (const Touch* touch : shape->touches) {
    touch->ForEachPoint(*shape, [&](const ContactPoint& point) { contacts.push_back(point); });
  }
  return contacts;
}

bool Collider::IsTouching(Ref<Collider> other) const {
  return other && (Touches::Find(*shape, *other->shape, false) || Touches::Find(*shape, *other->shape, true));
}

}  // namespace engine
