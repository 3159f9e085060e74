/*
 * Listens for collisions and answers each matching contact with a request that the two colliders
 * ignore each other.
 */
#include "bodies/limb/no_collide_with_body_part.h"

#include "core/ignore_collision.h"
#include "engine/physics/collider.h"
#include "engine/reflect/describe.h"

namespace game {

COMPONENT(NoCollideWithBodyPart) {
  type.Saved(FIELDS(Collider, BodyPart));
  type.Receives<msg::OnCollisionEnter2D>(&NoCollideWithBodyPart::OnCollisionEnter2D);
}

void NoCollideWithBodyPart::OnCollisionEnter2D(const Collision& collision) {
  // Contacts of other colliders on the same object are reported here too and must stay solid.
  if (collision.ownCollider != Collider) return;
  const Ref<LimbBehaviour> limb = collision.object->GetComponent<LimbBehaviour>();
  if (limb && limb->RoughClassification == BodyPart)
    IgnoreCollisionStackController::RequestIgnoreCollision(Collider, collision.collider);
}

}  // namespace game
