/*
 * Trades heat between a filament and its glass, drives the filament while the bulb is switched on,
 * and colours it by its heat. The state behind this is FilamentTemp and the Temperature of
 * PhysicalBehaviour: OnPhysicsStep changes both, OnFrame breaks the bulb when either passes the
 * maximum, and OnBeforeDraw turns the first into colour. Knocks, shots and fragments lead to the
 * same Break, which calls BreakLooks; OnFirstFrame calls that too, to bring back the look of a
 * bulb loaded broken.
 */
#include "machines/lights/bulb.h"

#include <cmath>

#include "core/breakage/debris_component.h"
#include "core/messages.h"
#include "core/physical/physical_behaviour.h"
#include "engine/physics/collider.h"
#include "engine/physics/collision.h"
#include "engine/physics/rigidbody.h"
#include "engine/reflect/describe.h"
#include "engine/render/particles/particle_system.h"
#include "engine/render/sprite_renderer.h"
#include "weapons/explosions/explosion_effects.h"

namespace game {
namespace {

/// The share of their difference that filament and glass exchange in a step.
constexpr float kHeatExchange = 0.005f;
/// The filament flickers off for a step with this chance while lit.
constexpr float kFlickerChance = 0.005f;
constexpr float kHeatingRate = 0.5f;
constexpr float kCoolingFactor = 0.9f;
/// An uncharged bulb settles at this share of its maximum temperature.
constexpr float kRestingShare = 0.5f;
constexpr float kShotBreakDelay = 0.05f;  // seconds

}  // namespace

COMPONENT(BulbBehaviour) {
  type.Authored(FIELDS(FilamentColour, ChargeInfluence, MaximumTemperature, OtherPart, Filament, LightSprite,
                       PhysicalBehaviour, Explosion, BrokenSprite, ColliderToDisable, MinimumImpactForce));
  type.Saved(FIELDS(FilamentHealth, FilamentTemp, Broken, Activated));
  type.Operations(METHODS(Use, Toggle, Break));
  type.Receives<msg::Use>(&BulbBehaviour::Use);
  type.Receives<msg::Shot>(&BulbBehaviour::Shot);
  type.Receives<msg::OnFragmentHit>(&BulbBehaviour::OnFragmentHit);
  type.Receives<msg::Break>(&BulbBehaviour::Break);
  type.Receives<msg::OnEMPHit>(&BulbBehaviour::OnEMPHit);
  type.Receives<msg::OnCollisionEnter2D>(&BulbBehaviour::OnCollisionEnter2D);
  // A fast body's first report can come before its impulse is solved.
  type.Receives<msg::OnCollisionStay2D>(&BulbBehaviour::OnCollisionEnter2D);
}

void BulbBehaviour::OnFirstFrame() {
  if (Broken) BreakLooks(false);
}

void BulbBehaviour::Use() { Activated = !Activated; }

// Both halves of the exchange use the temperatures from before it, so what one loses the other
// gains. With the filament at 220 and the glass at 20, one degree passes over: 219 and 21.
void BulbBehaviour::OnPhysicsStep() {
  float& glass = PhysicalBehaviour->Temperature;
  const float filament = FilamentTemp;
  FilamentTemp = filament + (glass - filament) * kHeatExchange;
  glass += (filament - glass) * kHeatExchange;

  if (Activated && !Broken && Random::Value() > kFlickerChance) {
    // A negative charge counts as none, since its square root would not be a number.
    const float charge = Max(PhysicalBehaviour->Charge() * ChargeInfluence, 0.f);
    // With the default maximum of 300 and influence of 1, no charge gives 300 * 0.5 = 150, and a
    // charge of 0.25 gives 300 * (0.5 + 0.5) = 300. Any charge beyond that aims above the breaking
    // point.
    const float target = MaximumTemperature * (std::sqrt(charge) + kRestingShare);
    // Closes half the gap in a step, but upwards only: a filament hotter than its target cools
    // through the glass or in a flicker, not here.
    FilamentTemp = Max(FilamentTemp, FilamentTemp + (target - FilamentTemp) * kHeatingRate);
  } else {
    FilamentTemp *= kCoolingFactor;
  }
}

void BulbBehaviour::OnFrame() {
  // Very cold glass can draw the filament below zero, and the square in OnBeforeDraw would make
  // that glow as if it were heat.
  FilamentTemp = Max(FilamentTemp, 0.f);
  if (!Broken && Max(FilamentTemp, PhysicalBehaviour->Temperature) > MaximumTemperature) Break();
}

void BulbBehaviour::OnBeforeDraw() {
  if (Broken) return;
  const float heat = FilamentTemp / MaximumTemperature;
  // At half the maximum the gradient is read at 0.25. A health of 0 darkens the colour but leaves
  // the heating alone, so such a bulb can still overheat and break.
  const Color colour = FilamentColour.Evaluate(heat * heat) * FilamentHealth;
  if (Filament) Filament->color = colour;
  if (LightSprite) LightSprite->color = colour;
}

// A second call finds Broken set and repeats the looks without the shatter.
void BulbBehaviour::Break() { BreakLooks(!Broken); }

void BulbBehaviour::Shot(const game::Shot&) {
  if (Broken || breaking) return;
  // Further shots during the delay start no second routine. If something else breaks the bulb
  // meanwhile, the Break at the end of the delay plays no second shatter.
  breaking = true;
  StartRoutine(BreakSoon());
}

Routine BulbBehaviour::BreakSoon() {
  co_await Seconds(kShotBreakDelay);
  Break();
}

void BulbBehaviour::OnFragmentHit(float) {
  if (!Broken) Break();
}

void BulbBehaviour::OnCollisionEnter2D(const Collision& collision) {
  if (Broken || collision.contacts.empty() || collision.contacts[0].normalImpulse < MinimumImpactForce)
    return;
  // What broke it flies on as if the glass were not there.
  if (const Ref<game::PhysicalBehaviour> other = PhysicalBehaviour::Of(collision.object))
    if (other->rigidbody && other->rigidbody->IsDynamic())
      other->rigidbody->SetVelocity(other->GetPreviousVel());
  Break();
}

// Has to bear being run again on a bulb that is already broken, so the debris components are added
// only where they are missing.
void BulbBehaviour::BreakLooks(bool withEffect) {
  if (withEffect) {
    if (Explosion) {
      Explosion->Play();
      if (const auto sound = Explosion->object->GetComponentInChildren<ExplosionSoundBehviour>())
        sound->Play(0);
    }
    Broken = true;
  }
  if (OtherPart) {
    OtherPart->SetActive(true);
    OtherPart->SetParent(nullptr);
    if (!OtherPart->GetComponent<DebrisComponent>()) OtherPart->AddComponent<DebrisComponent>();
    if (!object->GetComponent<DebrisComponent>()) object->AddComponent<DebrisComponent>();
  }
  if (PhysicalBehaviour && PhysicalBehaviour->spriteRenderer && BrokenSprite) {
    PhysicalBehaviour->spriteRenderer->sprite = BrokenSprite;
    // Before the double colon the name is looked up as a type, so this asks the class and not the
    // member of the same name.
    if (PhysicalBehaviour::Of(object)) PhysicalBehaviour->RefreshOutline();
  }
  if (Filament) Filament->enabled = false;
  if (LightSprite) LightSprite->enabled = false;
  if (ColliderToDisable) ColliderToDisable->enabled = false;
}

void BulbBehaviour::OnDestroy() {
  // Once broken off, the glass has no parent and would not go with the bulb.
  if (OtherPart) Destroy(OtherPart);
}

}  // namespace game
