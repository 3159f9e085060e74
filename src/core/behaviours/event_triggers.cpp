/*
 * Listens for collisions, shots, deletion and disintegration, and raises an authored event in
 * answer. Collisions, shots and a user's deletion arrive as messages, destruction through the
 * component's own hook, and disintegration through a handler added at creation. Only the collision
 * and shot triggers have thresholds and a chance to pass first.
 */
#include "core/behaviours/event_triggers.h"

#include "core/messages.h"
#include "core/physical/physical_behaviour.h"
#include "core/utils/contacts.h"
#include "engine/physics/collider.h"
#include "engine/reflect/describe.h"
#include "weapons/ballistics/shot.h"

namespace game {
namespace {

constexpr size_t kMaxContacts = 4;

}  // namespace

COMPONENT(ActOnCollide) {
  type.Authored(FIELDS(ImpactForceThreshold, DispatchChance, Collider, Actions));
  type.Receives<msg::OnCollisionEnter2D>(&ActOnCollide::OnCollisionEnter2D);
}

void ActOnCollide::OnCollisionEnter2D(const Collision& collision) {
  if (Random::Value() > DispatchChance) return;
  if (Collider && collision.ownCollider != Collider) return;
  // At most the first four contacts are averaged, however many the collision has.
  const auto contacts = collision.contacts.first(Min(collision.contacts.size(), kMaxContacts));
  if (Utils::GetAverageImpulseRemoveOutliers(contacts) > ImpactForceThreshold) Actions();
}

COMPONENT(ActOnShot) {
  type.Authored(FIELDS(ShotDamageThreshold, CartridgeDamageThreshold, Chance, Actions));
  type.Receives<msg::Shot>(&ActOnShot::Shot);
}

void ActOnShot::Shot(const game::Shot& shot) {
  // Equality passes here, unlike in the impulse test above: at a threshold of 10, damage of 10
  // counts.
  const bool strongCartridge = !shot.cartridge || shot.cartridge->Damage >= CartridgeDamageThreshold;
  if (shot.damage >= ShotDamageThreshold && strongCartridge && Random::Value() <= Chance) Actions();
}

COMPONENT(ActOnDestroy) { type.Authored(FIELDS(Event, DestroyWith)); }

void ActOnDestroy::OnDestroy() {
  // These go first, so the event's listeners run after their destruction has been asked for.
  for (Ref<GameObject> other : DestroyWith) Destroy(other);
  Event();
}

COMPONENT(ActOnUserDelete) {
  type.Authored(FIELDS(Event, DestroyWith));
  type.Receives<msg::OnUserDelete>(&ActOnUserDelete::OnUserDelete);
}

void ActOnUserDelete::OnUserDelete() {
  for (Ref<GameObject> other : DestroyWith) Destroy(other);
  Event();
}

COMPONENT(ActOnDisintegrate) { type.Authored(FIELDS(PhysicalBehaviour, Event)); }

void ActOnDisintegrate::OnCreate() {
  // The body must be set by now, as it is used without a test.
  PhysicalBehaviour->OnDisintegration.Add(this, [this] { Event(); });
}

}  // namespace game
