/*
 * Runs a deletion zone that removes the whole object tree of a deletable body that enters it. Use
 * flips Activated, and ApplyState then brings the zone's collider, the particles and the sound in
 * line with it, as it also does on the first frame and on disabling. Separately, each physics step
 * compares the charge with a limit, and passing it ends the decimator through Collapse, which
 * leaves a black hole in its place.
 */
#include "weapons/fields/decimator.h"

#include "core/breakage/destroyable.h"
#include "core/messages.h"
#include "core/physical/physical_behaviour.h"
#include "core/pools/object_pool.h"
#include "engine/audio/audio_source.h"
#include "engine/physics/collider.h"
#include "engine/physics/collision.h"
#include "engine/reflect/describe.h"
#include "engine/render/particles/particle_system.h"
#include "frontend/stats/stat_manager.h"
#include "interaction/catalog/spawnable_asset.h"
#include "world/secrets/item_persistence.h"

namespace game {
namespace {

/// The hidden catalog item that the first collapse reveals.
constexpr std::string_view kRevealedItem = "SpawnableAssets/Black hole";

}  // namespace

COMPONENT(DecimatorBehaviour) {
  type.Saved(FIELDS(Activated));
  type.Authored(
      FIELDS(DecimateTrigger, PhysicalBehaviour, AudioSource, ParticleSystem, DeleteEffect, BlackHole));
  type.Receives<msg::Use>(&Self::Use);
  type.Receives<msg::OnTriggerEnter2D>(&Self::OnTriggerEnter2D);
}

void DecimatorBehaviour::OnFirstFrame() {
  if (!PhysicalBehaviour) PhysicalBehaviour = object->GetComponent<game::PhysicalBehaviour>();
  ApplyState();
}

void DecimatorBehaviour::OnDisable() {
  // Cleared before ApplyState reads it, so the decimator is switched off when it is enabled again.
  Activated = false;
  ApplyState();
}

void DecimatorBehaviour::Use(const ActivationPropagation&) {
  if (!enabled) return;
  Activated = !Activated;
  ApplyState();
}

void DecimatorBehaviour::ApplyState() {
  if (DecimateTrigger) DecimateTrigger->enabled = Activated;
  if (ParticleSystem) {
    if (Activated)
      ParticleSystem->Play();
    else
      ParticleSystem->Stop();
  }
  if (AudioSource) {
    // ApplyState can run while the sound already plays, and the check keeps it from starting over.
    if (Activated && !AudioSource->IsPlaying())
      AudioSource->Play();
    else if (!Activated)
      AudioSource->Stop();
  }
}

void DecimatorBehaviour::OnTriggerEnter2D(Ref<Collider> other) {
  if (!enabled || !Activated || collapsed || other->IsTrigger()) return;
  const Ref<game::PhysicalBehaviour> body = PhysicalBehaviour::Of(other->object);
  if (!body || !body->Deletable || body->isDisintegrated) return;
  const Ref<GameObject> root = body->object->Root();
  // A tree with several colliders can enter more than once before its deletion takes effect. If
  // root 12 was just deleted, its second collider finds 12 here and returns, so no second effect
  // is spawned.
  int& last = Service<DecimatorRecord>().lastDestroyedRootId;
  if (root->InstanceId() == last) return;
  last = root->InstanceId();
  const Vec2 where = body->object->Position();
  Destroy(root);
  if (DeleteEffect) SpawnEffect(DeleteEffect, where);
}

void DecimatorBehaviour::OnPhysicsStep() {
  // Activated plays no part here, so a decimator that is switched off collapses too. A charge of
  // exactly 50 is still held.
  if (!collapsed && PhysicalBehaviour && PhysicalBehaviour->Charge() > kCollapseCharge) Collapse();
}

// Once only, though the decimator lingers until the end of the frame.
void DecimatorBehaviour::Collapse() {
  collapsed = true;
  if (BlackHole) {
    const Ref<GameObject> hole = Instantiate(BlackHole, object->Position());
    DestroyableBehaviour::ReplaceUndoEntryWith(object, hole);
  }
  StatManager::UnlockAchievement("BH");
  if (const Asset<SpawnableAsset> revealed = Load<SpawnableAsset>(kRevealedItem);
      revealed && revealed->IsLocked() && !ItemPersistence::Has(revealed->name))
    ItemPersistence::Add(revealed->name);
  Destroy(object);
}

}  // namespace game
