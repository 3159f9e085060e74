#pragma once

#include <vector>

#include "core/prelude.h"
#include "weapons/explosions/explosion_creator.h"

namespace engine {
class Material;
class SpriteRenderer;
}  // namespace engine

namespace game {

class PhysicalBehaviour;
struct Shot;
struct Stabbing;

/// The health of a machine, beside its body and sprite. When it runs out the machine looks broken, and stops
/// as far as it is listed here or reads `Destroyed`.
class DamagableMachineryBehaviour : public Component {
 public:
  /// Health lost per unit of a bullet's damage, per 1/250 of a fragment's force, per stab and per "Break".
  float FirearmDamageMultiplier = 0;
  float ExplosionDamageMultiplier = 0;
  float StabDamageMultiplier = 0;
  float BreakDamage = 0;
  bool ExplodesOnBreak = false;
  bool Waterproof = true;
  bool IndestructibilityCanBeToggled = true;
  /// Nothing reads these two.
  float FragmentForce = 0.02f;
  float ExplosionRange = 5;
  ExplosionCreator::ExplosionParameters Explosion;
  /// It breaks above this many degrees Celsius, and above this burn progress.
  float TemperatureThreshold = kInfinity;
  float FireDamageThreshold = 1;
  float Health = 10;
  bool CanRepair = true;
  bool Destroyed = false;
  bool Indestructible = false;
  bool HeatShielded = false;
  /// Optional: left where damage breaks it.
  Asset<Prefab> ExplosionPrefab;
  /// Shifts the pattern of the broken look.
  Vec2 RandomOffset;
  Ref<game::PhysicalBehaviour> PhysicalBehaviour;
  Asset<Prefab> SparkPrefab;
  /// Off while it is broken.
  std::vector<Ref<Component>> BehavioursToToggle;
  std::vector<Ref<GameObject>> GameObjectsToToggle;
  Event<> OnDamaged;
  Event<> OnRepaired;

  void OnCreate() override;
  void OnFirstFrame() override;
  void OnPhysicsStep() override;
  void OnFrame() override;

  /// Call after lowering `Health`: breaks it if none is left.
  void ActOnDamage();
  /// Without an explosion, and even if it is indestructible.
  void SetAsBroken();
  void ForceBreak();
  void BreakPermanently();
  /// Gives back a quarter of its health.
  void Repair();
  /// Call after raising `Health`: it works again if it has any.
  void ActOnRepair();

  void Shot(const game::Shot& shot);
  void Stabbed(const Stabbing& stab);
  void OnFragmentHit(float force);
  void Break() { Harm(BreakDamage); }
  void Slice() { Harm(Health); }
  void OnEMPHit();

 private:
  void Harm(float amount);
  void RepairFully();
  void SwitchParts(bool on);
  void AddContextMenuButtons();

  float initialHealth = 0;
  float sinceSpark = 0;  // seconds
  Ref<SpriteRenderer> spriteRenderer;
  Asset<Material> originalMaterial;
};

}  // namespace game
