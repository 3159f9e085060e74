/*
 * Gives the kinds of attachment their effects on the gun or on what it hits. The scope and the
 * explosive attachment change the gun's settings in OnConnect and take that back in OnDisconnect,
 * whereas the incendiary one acts on each hit and the battery on each physics step. The connect,
 * disconnect and hit hooks use FirearmBehaviour unchecked, so they must run while it is set.
 * Effects that depend on the cartridge are scaled by its damage relative to a reference of 10.
 */
#include "weapons/firearms/attachment_kinds.h"

#include <algorithm>

#include "core/messages.h"
#include "core/physical/physical_behaviour.h"
#include "engine/physics/collider.h"
#include "engine/reflect/describe.h"
#include "engine/render/sprite_renderer.h"
#include "weapons/energy/laser.h"

namespace game {
namespace {

/// Of the cartridge for which an attachment's figures are given.
constexpr float kReferenceDamage = 10;
constexpr float kIncendiaryFlames = 0.5f;
constexpr float kIncendiaryHeat = 0.1f;
constexpr float kCharringPerDamage = 0.001f;

}  // namespace

COMPONENT(ScopeAttachmentBehaviour) {
  type.Saved(FIELDS(AccuracyPercent));
  type.Receives<msg::OnEMPHit>(&ScopeAttachmentBehaviour::OnEMPHit);
}

void ScopeAttachmentBehaviour::OnConnect() {
  FirearmBehaviour->InaccuracyMultipliers.push_back(SpreadFactor());
  SwitchLaserSight(true);
}

void ScopeAttachmentBehaviour::SwitchLaserSight(bool on) {
  const Ref<LaserBehaviour> laser = object->GetComponent<LaserBehaviour>();
  if (!laser) return;
  if (on && FirearmBehaviour) {
    // Along the gun's barrel in the sight's own terms, so that it stays so however the gun is turned or
    // mirrored, then or later.
    const Vec2 barrel = Normalised(FirearmBehaviour->BarrelDirection());
    const Vec2 along = object->InverseTransformDirection(barrel);
    // Under a mirrored scale the direction is negated to make up for the flip. It is set before
    // UpdateActivation, and switching off leaves the last direction in place.
    laser->barrelDirection = object->WorldScale().x < 0 ? -along : along;
  }
  laser->Activated = on;
  laser->UpdateActivation();
}

void ScopeAttachmentBehaviour::OnDisconnect() {
  std::vector<float>& factors = FirearmBehaviour->InaccuracyMultipliers;
  // Looks for an exactly equal number, so SpreadFactor must still return what OnConnect added. One
  // match is erased, so an equal factor from another scope stays.
  const auto own = std::find(factors.begin(), factors.end(), SpreadFactor());
  if (own != factors.end()) factors.erase(own);
  SwitchLaserSight(false);
}

COMPONENT(IncendiaryAttachmentBehaviour) { type.Saved(FIELDS(FireChance)); }

void IncendiaryAttachmentBehaviour::OnHit(const BallisticsEmitter::CallbackParams& hit) {
  const Ref<game::PhysicalBehaviour> body = game::PhysicalBehaviour::Of(hit.HitObject->object);
  // The map never cools, so it is not heated.
  if (!body || !body->SimulateTemperature) return;

  // FireChance is a percentage: at 25, a random value up to 0.25 sets the body alight.
  if (Random::Value() <= FireChance / 100) {
    body->Ignite(hit.Position);
    // Ignite need not take hold, so the flames are set only on a body that really burns.
    if (body->OnFire()) body->BurnIntensity = kIncendiaryFlames;
  }
  const float damage = FirearmBehaviour->Cartridge->Damage;
  // Charring slows down as it builds up. A damage of 10 adds 0.01 / 1.51, about 0.0066, to an
  // untouched body, but 0.01 / 2.5 = 0.004 to one at 1.
  body->BurnProgress += damage * kCharringPerDamage / (Max(body->BurnProgress, 0.01f) + 1.5f);
  // A damage of 30 on a body with a heat capacity of 2 adds 0.1 * 30 / 10 / 2 = 0.15.
  body->Temperature += kIncendiaryHeat * damage / kReferenceDamage / body->GetHeatCapacity();
}

COMPONENT(ExplosiveAttachmentBehaviour) { type.Authored(FIELDS(ExplosionParams)); }

ExplosionCreator::EffectSize ExplosiveAttachmentBehaviour::GetSizeForDamage(float damage) {
  using enum ExplosionCreator::EffectSize;
  // Both limits belong to the smaller size: 100 is still Medium and 50 still Small.
  return damage > 100 ? Large : damage > 50 ? Medium : Small;
}

void ExplosiveAttachmentBehaviour::OnConnect() {
  const float damage = FirearmBehaviour->Cartridge->Damage;
  BallisticsEmitter& emitter = FirearmBehaviour->BallisticsEmitter;
  // Starts from the attachment's own figures each time, so that mounting it again does not scale
  // them twice. A damage of 60 turns a range of 2 into 12, with a Medium effect.
  emitter.ExplosiveRoundParams = ExplosionParams;
  emitter.ExplosiveRoundParams.Range *= damage / kReferenceDamage;
  emitter.ExplosiveRoundParams.FragmentForce *= damage / kReferenceDamage;
  emitter.ExplosiveRoundParams.EffectSize = GetSizeForDamage(damage);
  emitter.ExplosiveRound = emitter.ExplodeAtHitPoint = true;
}

void ExplosiveAttachmentBehaviour::OnDisconnect() {
  BallisticsEmitter& emitter = FirearmBehaviour->BallisticsEmitter;
  // Only the flags are reset. The figures stay behind until the next OnConnect overwrites them.
  emitter.ExplosiveRound = emitter.ExplodeAtHitPoint = false;
}

COMPONENT(FlashlightAttachmentBehaviour) {
  type.Authored(FIELDS(Lights));
  type.Receives<msg::OnEMPHit>(&FlashlightAttachmentBehaviour::OnEMPHit);
}

void FlashlightAttachmentBehaviour::Shine(bool on) {
  for (Ref<SpriteRenderer> light : Lights) light->enabled = on;
}

COMPONENT(BatteryAttachmentBehaviour) {
  type.Saved(FIELDS(BaseCharge));
  type.Receives<msg::OnEMPHit>(&BatteryAttachmentBehaviour::OnEMPHit);
}

void BatteryAttachmentBehaviour::OnPhysicsStep() {
  // Adds to the charge at every step instead of setting a level: with a BaseCharge of 0.5, ten
  // steps put in 5.
  if (FirearmBehaviour) FirearmBehaviour->Phys->SetCharge(FirearmBehaviour->Phys->Charge() + BaseCharge);
}

void BatteryAttachmentBehaviour::OnEMPHit() {
  if (FirearmBehaviour) OnDisconnect();
}

}  // namespace game
