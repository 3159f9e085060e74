#pragma once

#include <span>

#include "engine/scene/game_object.h"

namespace engine {

class Collider;
class Joint;
class Rigidbody;

/// One point where two colliders touch, as seen from `ownCollider`.
struct ContactPoint {
  Vec2 point;
  Vec2 normal;               // points at the own collider
  Vec2 relativeVelocity;     // the other's less the own, at this point, before the step
  float normalImpulse = 0;   // on the own body, along the normal
  float tangentImpulse = 0;  // on the own body, along (normal.y, -normal.x)
  Ref<Collider> collider;    // the other one
  Ref<Collider> ownCollider;
};

using ContactList = SmallVector<ContactPoint, 16>;

/// A report about two colliders, as seen from the receiver. Members without "own" are the other side's.
struct Collision {
  Ref<GameObject> object;  // of the other's body, or of its collider when it has none
  Ref<Collider> collider;
  Ref<Rigidbody> body;  // empty for a collider without one
  Ref<Collider> ownCollider;
  Ref<Rigidbody> ownBody;
  Vec2 relativeVelocity;  // that of the first contact
  /// At least one, except on exit. Good only until the handler returns.
  std::span<const ContactPoint> contacts;
};

// Reports come after each step, once per pair of colliders. They go to both sides: to the collider's
// object and, if that is another one, to its body's. A pair that sleeps stays in touch but gets no
// `OnCollisionStay2D`. A collider that is disabled or destroyed exits at once, while it can still be used.
namespace msg {
MESSAGE(OnCollisionEnter2D, Collision);
MESSAGE(OnCollisionStay2D, Collision);
MESSAGE(OnCollisionExit2D, Collision);
/// These carry the other collider. One of the two is a trigger, and one has a body that is not static.
MESSAGE(OnTriggerEnter2D, Ref<Collider>);
MESSAGE(OnTriggerStay2D, Ref<Collider>);
MESSAGE(OnTriggerExit2D, Ref<Collider>);
/// To the joint's object. The joint still holds, and is destroyed afterwards.
MESSAGE(OnJointBreak2D, Ref<Joint>);
}  // namespace msg

}  // namespace engine
