#include "engine/physics/solver/touches.h"

#include <algorithm>

#include "engine/base/prefetch.h"
#include "engine/physics/solver/body.h"

namespace engine::solver {
namespace {

/// How many touches ahead of the one being reported its shapes are fetched.
constexpr size_t kTouchesAhead = 4;
/// How many reports ahead of the one being delivered the places of its receivers in the table of references
/// are fetched; the receivers themselves are fetched half as far ahead.
constexpr size_t kReportsAhead = 4;
/// What `GameObject::Send` reads of an object, the list of its components among it, lies in its first lines.
constexpr int kLinesReadBySend = 5;

Shape& ShapeOf(b2Fixture* fixture) { return *Piece::Of(*fixture).shape; }

Vec2 VelocityBeforeStep(const Shape& shape, Vec2 point) {
  return shape.body ? shape.body->VelocityBeforeStep(point) : Vec2();
}

bool IsAwake(const Shape& shape) { return shape.box->GetType() != b2_staticBody && shape.box->IsAwake(); }

}  // namespace

SmallVector<ContactPoint, b2_maxManifoldPoints> Touch::PointsOf(b2Contact& contact, const Shape& own) const {
  const Shape& other = Other(own);
  const b2Manifold& manifold = *contact.GetManifold();
  b2WorldManifold placed;
  contact.GetWorldManifold(&placed);
  // Box2D never lets two fixtures of one body touch, and has just read both fixtures' bodies.
  const float side = contact.GetFixtureB()->GetBody() == own.box ? 1 : -1;

  SmallVector<ContactPoint, b2_maxManifoldPoints> found;
  for (int i = 0; i < manifold.pointCount; ++i) {
    const Vec2 point = FromBox(placed.points[i]);
    found.push_back({.point = point,
                     .normal = side * FromBox(placed.normal),
                     .relativeVelocity = VelocityBeforeStep(other, point) - VelocityBeforeStep(own, point),
                     .normalImpulse = manifold.points[i].normalImpulse,
                     .tangentImpulse = manifold.points[i].tangentImpulse,
                     .collider = other.owner,
                     .ownCollider = own.owner});
  }
  return found;
}

Touch* Touches::Find(const Shape& a, const Shape& b, bool isTrigger) {
  if (b.touches.size() < a.touches.size()) return Find(b, a, isTrigger);
  for (Touch* touch : a.touches) {
    if (&touch->Other(a) == &b && touch->isTrigger == isTrigger) return touch;
  }
  return nullptr;
}

Touch& Touches::FindOrAdd(Shape& a, Shape& b, bool isTrigger) {
  if (Touch* known = Find(a, b, isTrigger)) return *known;
  if (count == touches.size()) touches.push_back(std::make_unique<Touch>());
  Touch& touch = *touches[count];
  touch = {.a = &a, .b = &b, .listIndex = static_cast<uint32_t>(count++), .isTrigger = isTrigger};
  a.touches.push_back(&touch);
  b.touches.push_back(&touch);
  return touch;
}

void Touches::Remove(Touch& touch) {
  if (touch.entered) Note(touch, kExit);
  std::erase(touch.a->touches, &touch);
  std::erase(touch.b->touches, &touch);
  const uint32_t index = touch.listIndex;
  std::swap(touches[index], touches[--count]);
  touches[index]->listIndex = index;
}

void Touches::BeginContact(b2Contact* contact) {
  FindOrAdd(ShapeOf(contact->GetFixtureA()), ShapeOf(contact->GetFixtureB()), false)
      .contacts.push_back(contact);
}

void Touches::EndContact(b2Contact* contact) {
  auto& contacts = Find(ShapeOf(contact->GetFixtureA()), ShapeOf(contact->GetFixtureB()), false)->contacts;
  contacts.erase(std::ranges::find(contacts, contact));
}

void Touches::ReportStep() {
  for (size_t i = 0; i < count;) {
    // A crowd's touches do not fit the caches: ask for each a few turns early, and for its shapes after.
    if (i + 2 * kTouchesAhead < count) __builtin_prefetch(touches[i + 2 * kTouchesAhead].get());
    if (i + kTouchesAhead < count) {
      const Touch& soon = *touches[i + kTouchesAhead];
      __builtin_prefetch(soon.a);
      __builtin_prefetch(soon.b);
    }
    Touch& touch = *touches[i];
    if (!std::exchange(touch.overlapping, false) && touch.contacts.empty()) {
      Remove(touch);
      continue;
    }
    if (!std::exchange(touch.entered, true)) {
      Note(touch, kEnter);
    } else if (touch.isTrigger || IsAwake(*touch.a) || IsAwake(*touch.b)) {
      Note(touch, kStay);
    }
    ++i;
  }
  Deliver();
}

void Touches::ReportGone(Shape& shape) {
  while (!shape.touches.empty()) Remove(*shape.touches.back());
  Deliver();
}

void Touches::Note(const Touch& touch, Stage stage) {
  NoteSide(touch, *touch.a, stage);
  NoteSide(touch, *touch.b, stage);
}

void Touches::NoteSide(const Touch& touch, const Shape& own, Stage stage) {
  static const MessageId kMessages[2][3] = {
      {kMessageId<msg::OnCollisionEnter2D>, kMessageId<msg::OnCollisionStay2D>,
       kMessageId<msg::OnCollisionExit2D>},
      {kMessageId<msg::OnTriggerEnter2D>, kMessageId<msg::OnTriggerStay2D>,
       kMessageId<msg::OnTriggerExit2D>}};
  const MessageId message = kMessages[touch.isTrigger][stage];
  GameObject* const object = own.owner.object;
  GameObject* const bodyObject = own.attached ? own.attached->object : object;
  const auto listens = [&](const GameObject& receiver) {
    // A collider leaves after the other components of its dying object have had their last callback.
    return receiver.Receives(message) && !(stage == kExit && receiver.IsBeingDestroyed());
  };
  const bool toObject = listens(*object), toBody = bodyObject != object && listens(*bodyObject);
  if (!toObject && !toBody) return;

  const Shape& other = touch.Other(own);
  const size_t first = points.size();
  touch.ForEachPoint(own, [&](const ContactPoint& point) { points.push_back(point); });
  reports.push_back({.message = message,
                     .isTrigger = touch.isTrigger,
                     .receivers = {toObject ? object : nullptr, toBody ? bodyObject : nullptr},
                     .collision = {.object = other.Object(),
                                   .collider = other.owner,
                                   .body = other.attached,
                                   .ownCollider = own.owner,
                                   .ownBody = own.attached},
                     .firstPoint = first,
                     .pointCount = points.size() - first});
}

void Touches::Deliver() {
  // Exits that a handler causes wait their turn, so that none overtakes its own enter. They add no points.
  if (std::exchange(delivering, true)) return;
  for (size_t i = 0; i < reports.size(); ++i) {  // NOLINT(modernize-loop-convert): handlers add reports
    // A crowd's receivers do not fit the caches.
    if (i + 2 * kReportsAhead < reports.size()) {
      for (const Ref<GameObject>& receiver : reports[i + 2 * kReportsAhead].receivers)
        __builtin_prefetch(&detail::entitySlots[receiver.GetHandle().index]);
    }
    if (i + kReportsAhead < reports.size()) {
      for (const Ref<GameObject>& receiver : reports[i + kReportsAhead].receivers)
        if (const GameObject* soon = receiver.Get()) PrefetchLines(soon, kLinesReadBySend);
    }
    Report report = reports[i];
    Collision& collision = report.collision;
    collision.contacts = std::span(points).subspan(report.firstPoint, report.pointCount);
    if (report.pointCount > 0) collision.relativeVelocity = collision.contacts[0].relativeVelocity;
    const void* payload = report.isTrigger ? static_cast<void*>(&collision.collider) : &collision;
    for (Ref<GameObject> receiver : report.receivers) {
      if (receiver && collision.collider) receiver->Send(report.message, payload);
    }
  }
  reports.clear();
  points.clear();
  delivering = false;
}

}  // namespace engine::solver
