/*
 * Freezes a body through the shared request count and remembers its motion, to give it back when
 * the component is destroyed. An outline may flash meanwhile, on a routine of its own.
 */
#include "core/freeze_behaviour.h"

#include "core/freeze_stack.h"
#include "core/global.h"
#include "core/outline.h"
#include "core/physical/physical_behaviour.h"
#include "engine/physics/rigidbody.h"
#include "engine/reflect/describe.h"
#include "engine/render/sprite_renderer.h"
#include "frontend/settings/preferences.h"

namespace game {
namespace {

constexpr float kOutlineSeconds = 1;  // of real time

}  // namespace

COMPONENT(FreezeBehaviour) {}

void FreezeBehaviour::OnFirstFrame() {
  body = object->GetComponent<Rigidbody>();
  // Must be read before the freeze, since a static body has no motion left to remember.
  velocity = body->Velocity();
  angularVelocity = body->AngularVelocity();
  FreezeStackController::RequestFreeze(body);

  const Ref<PhysicalBehaviour> physical = object->GetComponent<PhysicalBehaviour>();
  // An object without a `PhysicalBehaviour` has no say in this and gets the outline.
  if (UserPreferenceManager::Current().ShowOutlines && (!physical || physical->HasOutline))
    StartRoutine(FlashOutline());
}

void FreezeBehaviour::OnDestroy() {
  // Removes the outline if the component goes before its second is over.
  Destroy(outline);
  FreezeStackController::RequestUnfreeze(body);
  if (!body) return;
  // Comes after the release, as a static body would not take up a velocity.
  body->SetVelocity(velocity);
  body->SetAngularVelocity(angularVelocity);
}

Routine FreezeBehaviour::FlashOutline() {
  const Ref<SpriteRenderer> sprite = object->GetComponent<SpriteRenderer>();
  if (!sprite) co_return;
  // Just behind the selection's outline.
  outline = CreateOutline(*sprite, Global::main->FrozenOutlineMaterial, kTopmostOrder - 1)->object;
  co_await RealSeconds(kOutlineSeconds);
  Destroy(outline);
}

}  // namespace game
