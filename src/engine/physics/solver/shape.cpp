/*
 * Keeps the Box2D fixtures of a collider in line with its object. Changes queue the collider, and
 * `World::Sync` then calls `Update`, which finds the body above it and its placement there, and
 * takes the shape out and back in only if something differs. `Enter` and `Leave` mirror each
 * other, and `box` is set just while the shape is in the world. Queries go through `Current`,
 * which also serves a shape that is out of it.
 */
#include "engine/physics/solver/shape.h"

#include <algorithm>

#include "engine/physics/solver/world.h"

namespace engine::solver {

// Composed from local poses, so that the result is the same to the bit wherever the body is.
Affine ToBodyFrame(const GameObject& object, const GameObject& bodyObject) {
  Affine chain;
  // `bodyObject` must be the object itself or an ancestor, since only meeting it ends the loop.
  for (const GameObject* link = &object; link != &bodyObject; link = link->Parent().Get()) {
    chain = Affine::From(link->LocalPosition(), link->LocalRotation(), link->LocalScale()) * chain;
  }
  // A Box2D transform has no scale, so the body's is baked in here: a child at (1, 0) under a body
  // scaled by 2 lands at (2, 0).
  return Affine::From({}, 0, bodyObject.WorldScale()) * chain;
}

Ref<Rigidbody> BodyAbove(const GameObject& object) {
  for (Ref<GameObject> link = object; link; link = link->Parent()) {
    const Ref<Rigidbody> rigidbody = link->GetComponent<Rigidbody>();
    if (rigidbody && !Body::Of(*rigidbody).destroyed) return rigidbody;
  }
  return nullptr;
}

Shape::~Shape() {
  for (Shape* other : ignored) std::erase(other->ignored, this);
}

void Shape::Queue() {
  // The flag is tested last, so that an inactive shape is not marked as queued without being in
  // the list.
  if (owner.IsActiveAndEnabled() && !std::exchange(queued, true))
    World::Get().queuedColliders.push_back(owner);
}

void Shape::QueueRebuild() {
  // Outlasts a `Queue` that does nothing because the collider is inactive; the next `Enter` clears
  // it.
  stale = true;
  Queue();
}

void Shape::Update() {
  queued = false;
  if (!owner.IsActiveAndEnabled()) return;
  // Reading the world pose is also what makes the object report its next move.
  const Affine toWorld = owner.object->Matrix();
  attached = BodyAbove(*owner.object);
  Body* newBody = attached ? &Body::Of(*attached) : nullptr;
  if (newBody && !newBody->box) return Leave();

  const Affine newPlacement = newBody ? ToBodyFrame(*owner.object, *attached->object) : toWorld;
  // A collider carried along by its body keeps its placement in that body's frame, and so its
  // fixtures.
  if (box && !stale && newBody == body && newPlacement == placement) return;
  Leave();
  Enter(newBody, newPlacement);
}

void Shape::Enter(Body* newBody, const Affine& newPlacement) {
  World& world = World::Get();
  body = newBody;
  box = body ? body->box : world.scenery;
  placement = newPlacement;
  // Copies, so that `Leave` looks in the lists this shape was put on even if the owner has changed
  // since.
  layer = owner.object->GetLayer();
  isTrigger = owner.isTrigger;
  stale = false;

  BuildPieces(placement);
  // Box2D shifts the velocity as a fixture moves the centre of mass.
  if (body) body->HandOver();
  b2FixtureDef definition;
  definition.isSensor = isTrigger;
  for (Piece& piece : pieces) piece.CreateFixture(*box, definition);
  ApplyMaterial();

  if (isTrigger) world.triggers.push_back(this);
  world.AddToLayer(*this);
  // Box2D updates no contact between a static body and a sleeping one, so sleepers would not
  // notice the newcomer.
  if (box->GetType() == b2_staticBody) WakeOverlapping();
  if (body) {
    body->shapes.push_back(this);
    body->QueueMassUpdate();
  }
}

void Shape::Leave() {
  if (!box) return;
  // Box2D forgets the centre of mass along with a fixture, and shifts the velocity to match.
  if (body) body->HandOver();
  const b2Vec2 velocity = box->GetLinearVelocity();
  for (const Piece& piece : pieces) box->DestroyFixture(piece.fixture);
  box->SetLinearVelocity(velocity);
  // Only now, because destroying a fixture ends its contacts, and `Touches::EndContact` finds the
  // shape through the piece.
  pieces.clear();
  if (isTrigger) std::erase(World::Get().triggers, this);
  World::Get().RemoveFromLayer(*this);
  if (body) {
    body->shapes.erase(std::ranges::find(body->shapes, this));
    body->QueueMassUpdate();
  }
  // `attached` stays, since exits noted later still read it to find their receivers.
  box = nullptr;
  body = nullptr;
}

// Only for a shape without fixtures: the old pieces hold the pointers needed to destroy them.
void Shape::BuildPieces(const Affine& toFrame) {
  pieces.clear();
  PieceBuilder builder(toFrame * Affine::From(owner.offset, 0), pieces);
  owner.AddPieces(builder);
  for (Piece& piece : pieces) piece.shape = this;
}

const Shape& Shape::Current() {
  World::Synced();
  // Out of the world `Frame` is that of the scenery, which lies at the origin, so these pieces are
  // in world space.
  if (!box) BuildPieces(owner.object->Matrix());
  return *this;
}

void Shape::ApplyMaterial() {
  if (!box) return;
  static const PhysicsMaterial kDefault;
  const PhysicsMaterial* material = owner.material.Get();
  if (!material && body) material = body->owner.Material().Get();
  if (!material) material = &kDefault;
  for (const Piece& piece : pieces) {
    piece.fixture->SetFriction(NonNegative(material->friction, kMaxFactor));
    piece.fixture->SetRestitution(NonNegative(material->bounciness, 1));
  }
  // A contact keeps the friction and restitution mixed when it began, until it is reset.
  for (const Touch* touch : touches) {
    for (b2Contact* contact : touch->contacts) {
      contact->ResetFriction();
      contact->ResetRestitution();
    }
  }
}

void Shape::Refilter() {
  if (!box) return;
  // Must come before the new layer is read, which would point to the wrong list.
  World::Get().RemoveFromLayer(*this);
  layer = owner.object->GetLayer();
  World::Get().AddToLayer(*this);
  for (const Piece& piece : pieces) piece.fixture->Refilter();
  box->SetAwake(true);
  if (box->GetType() == b2_staticBody) WakeOverlapping();
}

void Shape::WakeOverlapping() const {
  if (isTrigger) return;
  for (const Piece& piece : pieces) {
    World::Get().ForEachNear(piece.Box(Frame()), [](const Piece& near) { near.shape->box->SetAwake(true); });
  }
}

void Shape::Ignore(Shape& other, bool ignore) {
  if (&other == this || Ignores(other) == ignore) return;
  if (ignore) {
    ignored.push_back(&other);
    other.ignored.push_back(this);
  } else {
    std::erase(ignored, &other);
    std::erase(other.ignored, this);
  }
  // Either side will do, and a floor has far more contacts to look through.
  if (box && other.box) (box->GetType() == b2_staticBody ? other : *this).Refilter();
}

bool Shape::Ignores(const Shape& other) const {
  // Both lists always change together, so the shorter one answers for either side.
  if (other.ignored.size() < ignored.size()) return other.Ignores(*this);
  return std::ranges::find(ignored, &other) != ignored.end();
}

const b2Transform& Shape::Frame() const { return (box ? box : World::Get().scenery)->GetTransform(); }

bool Shape::Overlaps(const Piece& piece, const b2Transform& frame) const {
  return std::ranges::any_of(pieces, [&](const Piece& own) { return Overlap(own, Frame(), piece, frame); });
}

bool Shape::Contains(b2Vec2 point) const {
  // Unqualified, the name would find this method instead of the function for pieces.
  return std::ranges::any_of(pieces, [&](const Piece& own) { return solver::Contains(own, Frame(), point); });
}

}  // namespace engine::solver
