/*
 * Each physics step shakes the camera, then looks up the colliders within EffectRange and handles
 * them one by one: first the pull, then perhaps the deletion. Colliders of the hole's own object
 * tree and those without a body are passed over. The layer mask is worked out once, on creation,
 * so a later change of layer does not alter it.
 */
#include "weapons/fields/black_hole.h"

#include "core/physical/physical_behaviour.h"
#include "engine/physics/physics.h"
#include "engine/physics/queries.h"
#include "engine/physics/rigidbody.h"
#include "engine/reflect/describe.h"
#include "world/view/camera_shake.h"

namespace game {
namespace {

constexpr int kBufferSize = 256;
constexpr float kShake = 0.5f;
constexpr float kShakeDistanceInfluence = 0.5f;

}  // namespace

COMPONENT(BlackHoleBehaviour) {
  type.Saved(FIELDS(AttractionForce, EffectRange, DeletionRange));
  type.Runtime(FIELDS(mask));
}

void BlackHoleBehaviour::OnCreate() { mask = physics::CollisionMask(object->GetLayer()); }

void BlackHoleBehaviour::OnPhysicsStep() {
  const Vec2 centre = object->Position();
  if (CameraShakeBehaviour::main) CameraShakeBehaviour::main->Shake(kShake, centre, kShakeDistanceInfluence);
  for (const Ref<Collider>& collider :
       physics::OverlapCircle(centre, EffectRange, QueryFilter(mask).AtMost(kBufferSize))) {
    // An earlier one may have taken this one's object with it.
    if (!collider || collider->object->IsWithin(object)) continue;
    const Ref<Rigidbody> body = collider->AttachedBody();
    if (!body) continue;
    const Vec2 offset = centre - collider->object->Position();
    // Scaled by mass, so that light and heavy bodies speed up alike: at 150, a mass of 2 gets a
    // force of 300.
    body->AddForce(Normalised(offset) * AttractionForce * body->Mass());
    // The search tests collider shapes but this tests the object's origin, so a large object can
    // be pulled while still too far away to be deleted.
    if (Length(offset) > DeletionRange || collider->IsTrigger()) continue;
    const Ref<PhysicalBehaviour> registered = PhysicalBehaviour::Of(collider->object);
    if (registered && registered->Deletable) Destroy(collider->object->Root());
  }
}

}  // namespace game
