#pragma once

#include "core/prelude.h"

namespace engine {
class Rigidbody;
struct Collision;
}  // namespace engine

namespace game {

class PhysicalBehaviour;
struct Shot;

/// Replaces its object with debris when it is hit, shot or heated hard enough. An explosive on the same
/// object goes off instead, where it would answer the same cause.
class DestroyableBehaviour : public Component {
 public:
  /// That a break happens at all, whatever the cause.
  float OverallChance = 1;
  float ShotBreakChance = 1;
  /// The impulse that every point of a contact must reach.
  float MinimumImpactForce = 5;
  float MinimumShotDamage = 15;
  float MinimumExplosionFragmentDamage = 2;
  float TemperatureLimit = kInfinity;
  bool ReactToCollision = true;
  bool ReactToBullets = true;
  bool ReactToExplosions = true;

  Asset<Prefab> DebrisPrefab;
  /// Without one, the debris inherits neither motion nor fire, charge or heat.
  Ref<Rigidbody> VelocityAncestor;
  /// The share of its lost velocity that the body which broke it gets back.
  float RestoreIncomingVelocityWhenDestroyedRatio = 0.5f;
  /// Off leaves the object beside its debris, which then goes when the object does.
  bool DestroyWhenBroken = true;
  bool TransferUndoRegistry = true;
  Event<> OnBreak;

  virtual void OnFragmentHit(float force);
  virtual void Shot(const game::Shot& shot);
  /// `velocity` is added to that of the debris.
  virtual void Break(Vec2 velocity);
  void OnCollision(const Collision& collision);

  void OnCreate() override;
  void OnFrame() override;

  /// Hands the ancestor's motion to the debris, and the fire, charge and heat of `original` (which may be
  /// none). No piece gets faster than the ancestor. Does nothing without an ancestor.
  static void ApplyAncestorProperties(Ref<Rigidbody> velocityAncestor, Ref<PhysicalBehaviour> original,
                                      Vec2 velocity, Ref<GameObject> debris);
  /// Makes the undo entry of the item that `originalParent` is part of remove the debris instead.
  static void ReplaceUndoEntryWith(Ref<GameObject> originalParent, Ref<GameObject> createdDebris);

 protected:
  virtual void OnDebrisCreated(Ref<GameObject> debris, Vec2 velocity);

 private:
  void RestoreVelocityOf(Ref<PhysicalBehaviour> striker) const;

  Ref<PhysicalBehaviour> phys;
  bool broken = false;
};

}  // namespace game
