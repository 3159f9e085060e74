/*
 * Applies forces and belt motion during the physics step. The point effector gathers what overlaps
 * the triggers on its object and pushes the bodies along the line from the object to their centre
 * of mass. The surface effector writes a tangent speed into the current contacts of its object's
 * colliders, again on each step, and writes zero when disabled.
 */
#include "engine/physics/effector.h"

#include <algorithm>

#include "engine/physics/queries.h"
#include "engine/physics/solver/world.h"
#include "engine/reflect/describe.h"

namespace engine {

using namespace solver;

namespace {

/// Keeps the falling-off force finite at the source.
constexpr float kMinDistance = 0.1f;

// At distance 2 the factor is 0.5 or 0.25; below 0.1 it stays at 10 or 100.
float Attenuation(ForceFalloff falloff, float distance) {
  switch (falloff) {
    case ForceFalloff::InverseLinear: return 1 / Max(distance, kMinDistance);
    case ForceFalloff::InverseSquared: return 1 / Square(Max(distance, kMinDistance));
    default: return 1;
  }
}

}  // namespace

ENUM(ForceFalloff, Constant, InverseLinear, InverseSquared);

COMPONENT(PointEffector) { type.Authored(FIELDS(forceMagnitude, falloff, colliderMask)); }

void PointEffector::OnPhysicsStep() {
  if (forceMagnitude == 0) return;
  // Shared by all zones, so a body with several colliders, or in several triggers, is pushed once
  // per step.
  SmallVector<Rigidbody*, 64> pushed;
  for (Ref<Collider> zone : object->GetComponents<Collider>()) {
    if (!zone->IsTrigger()) continue;
    for (Ref<Collider> inside : physics::OverlapCollider(zone, QueryFilter(colliderMask).WithoutTriggers())) {
      const Shape& shape = Shape::Of(*inside);
      Rigidbody* body = shape.attached.Get();
      if (!body || body == zone->AttachedBody().Get() || shape.Ignores(Shape::Of(*zone))) continue;
      if (std::ranges::find(pushed, body) != pushed.end()) continue;
      pushed.push_back(body);
      const Vec2 away = body->WorldCentreOfMass() - object->Position();
      // A body centred on the object has no direction, and `Normalised()` then makes the force
      // zero.
      body->AddForce(Normalised(away) * (forceMagnitude * Attenuation(falloff, Length(away))));
    }
  }
}

COMPONENT(SurfaceEffector) { type.Authored(FIELDS(speed, colliderMask)); }

void SurfaceEffector::OnPhysicsStep() {
  const Vec2 scale = object->WorldScale();
  // Mirroring one axis reverses the belt, and mirroring both cancels out: scale (-1, 1) turns 3
  // into -3.
  RunSurface(Bounded(speed, kMaxSpeed) * Sign(scale.x * scale.y));
}

void SurfaceEffector::OnDisable() { RunSurface(0); }

void SurfaceEffector::RunSurface(float surfaceSpeed) {
  for (Ref<Collider> surface : object->GetComponents<Collider>()) {
    const Shape& own = Shape::Of(*surface);
    for (const Touch* touch : own.touches) {
      const Shape& other = touch->Other(own);
      const float carried = colliderMask.Has(other.layer) ? surfaceSpeed : 0;
      for (b2Contact* contact : touch->contacts) {
        // Zero is written too, which clears the speed once a layer leaves the mask.
        contact->SetTangentSpeed(carried);
        if (carried != 0) other.box->SetAwake(true);
      }
    }
  }
}

}  // namespace engine
