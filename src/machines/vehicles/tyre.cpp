/*
 * Turns a tyre flat when it is shot, hit by a fragment, overheated or has something pulled out of
 * it, and restores it on repair. All causes meet in Pop, which ignores tyres that are already flat
 * or indestructible. Going flat swaps the collider's size and the sprite's material; while flat,
 * contacts bend a sag vector that is handed to the material before drawing. A pooled puff of air
 * follows the hole until its pool takes it back.
 */
#include "machines/vehicles/tyre.h"

#include "core/messages.h"
#include "core/physical/physical_behaviour.h"
#include "core/physical/stabbing.h"
#include "core/pools/object_pool.h"
#include "core/pools/poolable_helpers.h"
#include "core/utils/numbers.h"
#include "core/utils/random.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/reflect/describe.h"
#include "engine/render/material.h"
#include "engine/render/sprite_renderer.h"
#include "interaction/context_menu/context_menu_options.h"
#include "weapons/ballistics/shot.h"

namespace game {
namespace {

const Symbol kDirection("_Direction");

}  // namespace

STRUCT(CircleSettings) { type.Saved(FIELDS(Radius, Offset)); }

COMPONENT(TyreDeflationBehaviour) {
  type.Saved(FIELDS(Deflated, Indestructible));
  type.Authored(FIELDS(Phys, Collider, DeflatedColliderSettings, TemperatureThreshold, ShotDamageThreshold,
                       FragmentForceThreshold, TyreDeflationSound, SharedDeflatedMaterial,
                       VisualSagIntensity));
  type.Operations(METHODS(Repair));
  type.Receives<msg::Shot>(&Self::Shot);
  type.Receives<msg::OnFragmentHit>(&Self::OnFragmentHit);
  type.Receives<msg::Unstabbed>(&Self::Unstabbed);
  type.Receives<msg::Repair>(&Self::Repair);
}

void TyreDeflationBehaviour::OnCreate() {
  if (!Phys) Phys = object->GetComponent<PhysicalBehaviour>();
  if (!Collider) Collider = object->GetComponent<CircleCollider>();
  // The full size has to be recorded before OnFirstFrame flattens a tyre saved as deflated, or
  // Repair would have nothing to go back to.
  if (Collider) initial = {Collider->Radius(), Collider->Offset()};
}

void TyreDeflationBehaviour::OnFirstFrame() {
  sprite = object->GetComponent<SpriteRenderer>();
  // Also read before ApplyDeflated replaces it, for the same reason.
  if (sprite) previousMaterial = sprite->material;
  if (Deflated) ApplyDeflated();
  AddContextMenuButtons();
}

void TyreDeflationBehaviour::AddContextMenuButtons() {
  AddContextMenuButton(this, {[this] { return Deflated; }, "repairMachinery", "Repair",
                              "Repair broken machinery", [this] { Repair(); }});
  AddContextMenuButton(
      this, {"machineryIndestructible",
             [this] { return Indestructible ? "<color=blue><u>Make destructible" : "Make indestructible"; },
             "Toggle indestructibility",
             [this] {
               Indestructible = !Indestructible;
               // An indestructible tyre is never left flat by the switch.
               if (Indestructible) Repair();
             }});
}

void TyreDeflationBehaviour::Shot(const game::Shot& shot) {
  if (!Indestructible && shot.damage >= ShotDamageThreshold) Pop(shot.point);
}

void TyreDeflationBehaviour::OnFragmentHit(float force) {
  // A fragment brings no point, so the tyre goes flat without a puff.
  if (!Indestructible && force >= FragmentForceThreshold) Pop();
}

// No check is needed here, because Pop makes its own.
void TyreDeflationBehaviour::Unstabbed(const Stabbing& stab) { Pop(stab.point); }

void TyreDeflationBehaviour::OnPhysicsStep() {
  if (Indestructible || Deflated || !Phys || !Phys->SimulateTemperature) return;
  if (Phys->Temperature < TemperatureThreshold || !Collider) return;
  // Heat makes no particular hole, so a random place within the tyre's radius is chosen.
  Pop(Phys->object->Position() + Random::InsideUnitCircle() * Collider->Radius());
}

void TyreDeflationBehaviour::Pop(std::optional<Vec2> point) {
  // Overlapping causes, such as several shots in one step, pop the tyre once.
  if (Indestructible || Deflated) return;
  if (point && Collider) {
    const Vec2 at = Collider->ClosestPoint(*point);
    // An exhausted pool gives no air, and the tyre goes flat all the same.
    if (const Ref<GameObject> puff =
            PoolGenerator::Instance ? PoolGenerator::Instance->RequestPrefab(Load<Prefab>(kEffectPath), at)
                                    : nullptr) {
      effect = puff;
      // Kept in the tyre's own space, so that the hole goes round with it as it rolls.
      effectPoint = object->InverseTransformPoint(at);
      // Placed at once, so that the puff is not left unaimed until the next frame.
      FollowWithEffect();
    }
  }
  if (Phys) {
    const Asset<AudioClip> clip = Utils::PickRandom(TyreDeflationSound);
    if (clip) Phys->PlayClipOnce(clip);
  }
  Deflated = true;
  ApplyDeflated();
}

void TyreDeflationBehaviour::ApplyDeflated() {
  if (Collider) {
    Collider->SetRadius(DeflatedColliderSettings.Radius);
    Collider->SetOffset(DeflatedColliderSettings.Offset);
  }
  if (SharedDeflatedMaterial && sprite) sprite->material = SharedDeflatedMaterial;
}

void TyreDeflationBehaviour::Repair() {
  // Stops the sag updates and the drawing value too, since both depend on this flag. A puff still
  // playing is left to finish.
  Deflated = false;
  if (Collider) {
    Collider->SetRadius(initial.Radius);
    Collider->SetOffset(initial.Offset);
  }
  if (SharedDeflatedMaterial && sprite) sprite->material = previousMaterial;
}

void TyreDeflationBehaviour::OnFrame() {
  FollowWithEffect();
  if (Deflated && SharedDeflatedMaterial) UpdateSag();
}

void TyreDeflationBehaviour::FollowWithEffect() {
  if (!effect) return;
  // Its pool has taken it back.
  if (!effect->IsActiveSelf()) {
    effect = nullptr;
    return;
  }
  // Its x axis points out of the tyre, through the hole.
  const Vec2 hole = object->TransformPoint(effectPoint);
  effect->SetPosition(hole);
  // A hole exactly at the centre gives no direction, so the puff keeps the one it had.
  if (hole != object->Position()) effect->SetRight(hole - object->Position());
}

void TyreDeflationBehaviour::UpdateSag() {
  const ContactList contacts = Phys ? Phys->rigidbody->Contacts() : ContactList{};
  // Off the ground the sag eases back to zero rather than snapping round.
  if (contacts.empty()) {
    sag = Utils::SmoothApproach(sag, Vec2{}, kSagRate, Time::Delta());
    return;
  }
  for (const ContactPoint& contact : contacts) {
    const Vec2 local = object->InverseTransformPoint(contact.point);
    // How far the contact lies inside the full radius: with a radius of 1 and a contact 0.7 from
    // the centre it is 0.3. A contact at or beyond the full radius gives 0 and so draws the sag
    // back.
    const float depth = Max(initial.Radius - Length(local), 0);
    // Each contact pulls the same sag in turn, so several contacts blend, and the later ones weigh
    // a little more.
    sag = Utils::SmoothApproach(sag, local * VisualSagIntensity * depth, kSagRate, Time::Delta());
  }
}

void TyreDeflationBehaviour::OnBeforeDraw() {
  if (sprite && Deflated && SharedDeflatedMaterial) sprite->values.SetVector(kDirection, Vec4(sag, 0, 0));
}

void TyreDeflationBehaviour::OnDestroy() {
  // The puff belongs to a pool, so one still playing is handed back rather than left behind. An
  // inactive one has already been returned.
  if (!effect || !effect->IsActiveSelf()) return;
  if (const Ref<PoolOriginBehaviour> origin = effect->GetComponent<PoolOriginBehaviour>())
    if (origin->OriginPool) origin->OriginPool->Return(effect);
}

}  // namespace game
