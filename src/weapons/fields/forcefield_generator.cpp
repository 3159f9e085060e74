/*
 * Pushes bodies away when they touch the shield and keeps a fixed set of ripples for drawing the
 * hits. Use shows or hides the shield object. A touch reaches OnTriggerEnter2D, which records a
 * ripple and then applies the impulse, while OnFrame ages the ripples and hands them all to the
 * shield's renderer. OnCreate must have found the shield's collider first, since without it no
 * touch counts.
 */
#include "weapons/fields/forcefield_generator.h"

#include "core/messages.h"
#include "engine/physics/collider.h"
#include "engine/physics/collision.h"
#include "engine/physics/rigidbody.h"
#include "engine/reflect/describe.h"
#include "engine/render/renderer.h"

namespace game {
namespace {

const Symbol kHitPos("_HitPos");

// The age of 100 makes RecordRipple use up untouched slots before it overwrites fresh ripples.
constexpr Vec4 kIdleRipple{0, 0, 100, 0};
constexpr float kPushback = 2;

}  // namespace

COMPONENT(ForcefieldGeneratorBehaviour) {
  type.Saved(FIELDS(Activated));
  type.Authored(FIELDS(shield, rigidbody));
  type.Runtime(FIELDS(hits));
  type.Receives<msg::Use>(&Self::Use);
  type.Receives<msg::OnTriggerEnter2D>(&Self::OnTriggerEnter2D);
}

ForcefieldGeneratorBehaviour::ForcefieldGeneratorBehaviour() { hits.fill(kIdleRipple); }

void ForcefieldGeneratorBehaviour::OnCreate() {
  if (!shield && object->ChildCount() > 0) shield = object->Child(0);
  if (!rigidbody) rigidbody = object->GetComponent<Rigidbody>();
  if (!shield) return;
  shieldCollider = shield->GetComponent<Collider>();
  mat = shield->GetComponentInChildren<Renderer>(Search::IncludeInactive);
}

void ForcefieldGeneratorBehaviour::OnFirstFrame() { ApplyState(); }

void ForcefieldGeneratorBehaviour::Use(const ActivationPropagation&) {
  Activated = !Activated;
  ApplyState();
}

void ForcefieldGeneratorBehaviour::ApplyState() {
  if (shield) shield->SetActive(Activated);
}

void ForcefieldGeneratorBehaviour::OnTriggerEnter2D(Ref<Collider> other) {
  // The generator's own casing reports the triggers it enters here too.
  if (!shieldCollider || !shieldCollider->IsTouching(other)) return;
  const Ref<Rigidbody> body = other->AttachedBody();
  if (!body || body == rigidbody) return;
  const Vec2 own = rigidbody ? rigidbody->Velocity() : Vec2();
  const float intensity = Length(own - body->Velocity());
  const Vec2 centre = object->Position();
  const Vec2 point = other->ClosestPoint(centre);
  RecordRipple(point, intensity);
  // Changes the body's speed by twice the relative speed, whatever its mass. One that comes head
  // on at 5 towards a resting generator gets 10 outwards and leaves at 5.
  body->AddImpulseAt(Normalised(other->object->Position() - centre) * intensity * body->Mass() * kPushback,
                     point);
}

void ForcefieldGeneratorBehaviour::RecordRipple(Vec2 point, float intensity) {
  int oldest = 0;
  for (int i = 1; i < kRippleCount; ++i)
    if (hits[i].z > hits[oldest].z) oldest = i;
  const Vec2 local = shield ? shield->InverseTransformPoint(point) : point;
  // A hit at speed 4 starts at age 0.25, one at speed 0.5 at age 2. The shield's own space keeps
  // the ripple on its spot when the shield moves or turns.
  hits[oldest] = Vec4(local.x, local.y, 1 / intensity, 0);
}

void ForcefieldGeneratorBehaviour::OnFrame() {
  for (Vec4& hit : hits) hit.z += Time::Delta();
  if (mat) mat->values.SetArray(kHitPos, hits);
}

}  // namespace game
