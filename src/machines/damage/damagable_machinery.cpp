/*
 * Wears a machine down and mends it. Bullets, stabs, fragments, heat and water go through Harm,
 * which lowers the health and lets ActOnDamage decide whether the machine breaks, with its
 * explosion if it has one. An EMP skips the health and goes straight to SetAsBroken, the one place
 * that applies the broken state. Both ways of mending meet in ActOnRepair, which undoes that
 * state. `Destroyed` keeps a machine that is already broken from exploding again.
 */
#include "machines/damage/damagable_machinery.h"

#include "core/messages.h"
#include "core/physical/physical_behaviour.h"
#include "core/utils/random.h"
#include "engine/reflect/describe.h"
#include "engine/render/material.h"
#include "engine/render/sprite_renderer.h"
#include "interaction/context_menu/context_menu_options.h"
#include "weapons/ballistics/shot.h"

namespace game {
namespace {

constexpr float kDamagePerFragmentForce = 250;
constexpr float kSoakedWetness = 0.95f;
constexpr float kShortCircuitChance = 0.1f;  // per step
constexpr float kRepairShare = 0.25f;
constexpr float kLeastWorkingHealth = 0.001f;
constexpr float kSparkChancePerFrame = 0.00001f;
constexpr float kLeastSparkInterval = 1;  // seconds
constexpr float kPatternRange = 1000;

const Symbol kOffset("_Offset");

}  // namespace

COMPONENT(DamagableMachineryBehaviour) {
  type.Saved(FIELDS(FirearmDamageMultiplier, ExplosionDamageMultiplier, StabDamageMultiplier, BreakDamage,
                    ExplodesOnBreak, Waterproof, IndestructibilityCanBeToggled, TemperatureThreshold,
                    FireDamageThreshold, Health, CanRepair, Destroyed, Indestructible, HeatShielded));
  type.Authored(FIELDS(FragmentForce, ExplosionRange, Explosion, ExplosionPrefab, SparkPrefab,
                       BehavioursToToggle, GameObjectsToToggle, OnDamaged, OnRepaired));
  type.Runtime(FIELDS(RandomOffset, PhysicalBehaviour));
  type.Operations(METHODS(SetAsBroken, ForceBreak, BreakPermanently, Repair));
  type.Receives<msg::Shot>(&Self::Shot);
  type.Receives<msg::Stabbed>(&Self::Stabbed);
  type.Receives<msg::OnFragmentHit>(&Self::OnFragmentHit);
  type.Receives<msg::Break>(&Self::Break);
  type.Receives<msg::Slice>(&Self::Slice);
  type.Receives<msg::OnEMPHit>(&Self::OnEMPHit);
  type.Receives<msg::Repair>(&Self::Repair);
  type.Receives<msg::ActOnDamage>(&Self::ActOnDamage);
}

void DamagableMachineryBehaviour::OnCreate() {
  // The ceiling for every repair. It is taken at creation, before stored values reach the fields,
  // so a machine saved with little health can still be mended to its full amount.
  initialHealth = Health;
  RandomOffset = Vec2{Random::Value(), Random::Value()} * kPatternRange;
  PhysicalBehaviour = object->GetComponent<game::PhysicalBehaviour>();
  spriteRenderer = object->GetComponent<SpriteRenderer>();
  // The object needs a sprite renderer: its material is kept here so that a repair can put it
  // back.
  originalMaterial = spriteRenderer->material;
  if (!SparkPrefab) SparkPrefab = Load<Prefab>("Prefabs/BrokenElectronicsSpark");
}

void DamagableMachineryBehaviour::OnFirstFrame() {
  // A machine stored as broken gets its look and its switched-off parts again, without an
  // explosion. OnDamaged is raised again too, so its listeners must bear a repeat.
  if (Destroyed) SetAsBroken();
  AddContextMenuButtons();
}

void DamagableMachineryBehaviour::AddContextMenuButtons() {
  // With an infinite threshold no temperature can break the machine, so neither heat button is
  // offered. The buttons copy this test, since they outlive the call.
  const auto feelsHeat = [this] { return !Indestructible && std::isfinite(TemperatureThreshold); };
  AddContextMenuButton(this, {[this] { return Destroyed && CanRepair; }, "repairMachinery", "Repair",
                              "Repair broken machinery", [this] { RepairFully(); }});
  AddContextMenuButton(
      this, {[=, this] { return feelsHeat() && !HeatShielded; }, "shieldFromHeat", "Disable heat damage",
             "Disable machine heat damage", [this] { HeatShielded = true; }});
  AddContextMenuButton(
      this, {[=, this] { return feelsHeat() && HeatShielded; }, "unshieldFromHeat", "Enable heat damage",
             "Enable machine heat damage", [this] { HeatShielded = false; }});
  AddContextMenuButton(
      this, {[this] { return IndestructibilityCanBeToggled; }, "machineryIndestructible",
             [this] { return Indestructible ? "<color=blue><u>Make destructible" : "Make indestructible"; },
             "Toggle indestructibility",
             [this] {
               Indestructible = !Indestructible;
               if (Indestructible) RepairFully();
             }});
}

void DamagableMachineryBehaviour::OnPhysicsStep() {
  if (Indestructible) return;
  const game::PhysicalBehaviour& body = *PhysicalBehaviour;
  // Both comparisons are strict, so a machine exactly at its threshold holds. Harming it by its
  // whole health breaks it at once, and on a broken machine this changes nothing.
  if (!HeatShielded && (body.BurnProgress > FireDamageThreshold || body.Temperature > TemperatureThreshold))
    Harm(Health);
  if (!Waterproof && body.Wetness > kSoakedWetness && Utils::Chance(kShortCircuitChance)) Harm(Health);
}

void DamagableMachineryBehaviour::OnFrame() {
  sinceSpark += Time::Delta();
  // A spark needs a grid point to appear at, hence the test for an empty grid. The timer restarts
  // only when a spark is made, so two of them are more than a second apart.
  if (!Destroyed || sinceSpark <= kLeastSparkInterval || PhysicalBehaviour->LocalGridPointLength() == 0 ||
      !SparkPrefab || !Utils::Chance(kSparkChancePerFrame))
    return;
  sinceSpark = 0;
  Instantiate(SparkPrefab, object->TransformPoint(PhysicalBehaviour->GetRandomGridPoint()));
}

// ---- Breaking

void DamagableMachineryBehaviour::Shot(const game::Shot& shot) {
  Harm(shot.damage * FirearmDamageMultiplier);
}

void DamagableMachineryBehaviour::Stabbed(const Stabbing& stab) {
  // The damage is the same for each wounding stab, however hard it was.
  if (stab.stabber->StabCausesWound) Harm(StabDamageMultiplier);
}

void DamagableMachineryBehaviour::OnFragmentHit(float force) {
  // With a multiplier of 1, a fragment of force 0.02 takes 0.02 * 250 = 5 health.
  Harm(ExplosionDamageMultiplier * force * kDamagePerFragmentForce);
}

void DamagableMachineryBehaviour::OnEMPHit() {
  if (Indestructible) return;
  // Nothing here asks for `Destroyed`, so a second pulse raises OnDamaged and throws a spark
  // again. ActOnDamage is passed by, and so is the explosion.
  SetAsBroken();
  Instantiate(SparkPrefab, object->Position());
}

void DamagableMachineryBehaviour::Harm(float amount) {
  if (Indestructible) return;
  // Slice passes the health itself, and infinity less infinity is not a number, so the equal case
  // is set to 0 directly. A finite hit leaves an infinite health as it was.
  Health = amount == Health ? 0 : Health - amount;  // also ends an infinite health
  ActOnDamage();
}

void DamagableMachineryBehaviour::ForceBreak() {
  if (Indestructible) return;
  Health = -1;
  ActOnDamage();
}

void DamagableMachineryBehaviour::BreakPermanently() {
  if (Indestructible) return;
  OnEMPHit();
  // Repair and the "Repair" button both ask for this flag.
  CanRepair = false;
}

void DamagableMachineryBehaviour::ActOnDamage() {
  if (Health > 0 || Destroyed) return;
  // Comes before the explosion, so that if the blast hits this machine it finds `Destroyed` set
  // and does not explode once more.
  SetAsBroken();
  if (ExplodesOnBreak) {
    ExplosionCreator::ExplosionParameters blast = Explosion;
    blast.Position = object->Position();
    ExplosionCreator::CreateExplosionWithWater(PhysicalBehaviour->IsUnderWater, blast);
  }
  if (ExplosionPrefab) Instantiate(ExplosionPrefab, object->Position());
}

void DamagableMachineryBehaviour::SetAsBroken() {
  Destroyed = true;
  Health = 0;
  SwitchParts(false);
  spriteRenderer->material = Load<Material>("Materials/BrokenMachine");
  spriteRenderer->values.SetVector(kOffset, RandomOffset);
  OnDamaged();
}

void DamagableMachineryBehaviour::SwitchParts(bool on) {
  // The earlier state of a part is not remembered: a repair turns on everything listed, even what
  // was off before the break. Empty entries are passed over.
  for (Ref<Component> component : BehavioursToToggle)
    if (component) component->enabled = on;
  for (Ref<GameObject> part : GameObjectsToToggle)
    if (part) part->SetActive(on);
}

// ---- Mending

void DamagableMachineryBehaviour::Repair() {
  if (!CanRepair) return;
  // Left above the threshold, the machine would break again at the next physics step. An infinite
  // threshold stays infinite less 1, and so leaves the temperature alone.
  PhysicalBehaviour->Temperature = Min(PhysicalBehaviour->Temperature, TemperatureThreshold - 1);
  // With an initial health of 10 each call gives back 2.5, so a machine broken at 0 works again
  // after one call and is full after four.
  Health = Clamp(Health + kRepairShare * initialHealth, 0, initialHealth);
  ActOnRepair();
}

void DamagableMachineryBehaviour::RepairFully() {
  Health = initialHealth;
  ActOnRepair();
}

void DamagableMachineryBehaviour::ActOnRepair() {
  // Too little health leaves a broken machine broken. Above this, OnRepaired is raised even if the
  // machine was not broken.
  if (Health <= kLeastWorkingHealth) return;
  PhysicalBehaviour->BurnProgress = 0;
  Destroyed = false;
  spriteRenderer->material = originalMaterial;
  SwitchParts(true);
  OnRepaired();
}

}  // namespace game
