#pragma once

#include <string>

#include "core/prelude.h"

namespace engine {
class Collider;
struct Collision;
}  // namespace engine

namespace game {

class ActivationPropagation;
class PhysicalBehaviour;
struct Shot;

/// Makes its object an explosive: it decides when to go off, blasts, and then removes or breaks the object.
class ExplosiveBehaviour : public Component {
 public:
  /// Lets whoever added it find it again.
  std::string Tag;

  // ---- What sets it off

  /// The fuse, in seconds. Only use, `Activate` and `ArmOnAwake` wait for it.
  float Delay = 2;
  bool ArmOnUse = true;
  bool ArmOnAwake = false;
  bool ExplodesOnFragmentHit = false;
  float ShotExplodeChance = 1;
  /// The impulse of a new contact. Negative: none does.
  float ImpactForceThreshold = -1;
  float TemperatureLimit = 500;  // degrees Celsius
  /// From 1 up, burning never does.
  float ExplodeBurnProgressThreshold = 2;
  float MinChargeToExplode = kInfinity;
  /// Even so, bullets and fragments set it off only once.
  bool CanExplodeMultipleTimes = false;

  // ---- The blast

  float Range = 27;
  int FragmentationRayCount = 32;
  float FragmentForce = 2;
  float DismemberChance = 0;
  int BallisticShrapnelCount = 0;
  bool ParticleEffectAndSound = true;
  bool BigExplosion = false;
  /// A further effect, left out under water.
  Asset<Prefab> VFXOverride;

  // ---- What it does to the bodies in range that it can see

  /// Upwards for one physics step, per unit of mass.
  float ShockwaveLiftForce = 0;
  /// Chars them, and is the chance of their catching fire.
  float BurnPower = 0;
  /// Degrees Celsius that they are heated towards if positive, or cooled towards if negative.
  float AffectVictimTemperature = 0;
  /// What it looks for, and what is in the way. Solid things when left empty.
  LayerMask BlockingLayers;

  // ---- Afterwards. With neither, a breakable object breaks and any other stays.

  bool DestroyOnExplode = true;
  bool DisintegrateOnExplode = false;

  /// Mods set these two; nothing reads them.
  float ShockwaveStrength = 1;
  Asset<Prefab> UnderwaterVFXOverride;

  bool ShouldCreateKillzone = true;
  Ref<GameObject> Killzone;

  /// Set when a fuse starts. Only `Disarm` clears it.
  bool Armed = false;
  bool hasExploded = false;
  Event<> OnArm;
  Event<> OnExplode;

  /// Starts the fuse.
  void Activate() { StartRoutine(Explode(Delay)); }
  /// Goes off at the end of the next frame.
  void ForceImmediateExplosion();
  /// Its older name.
  void ForceImmediateExposion() { ForceImmediateExplosion(); }
  /// Puts out every fuse.
  void Disarm();
  /// Resizes the killzone only.
  void SetRange(float radius);
  /// One fuse and its blast. With `forceDoubleCheck` it does nothing after any earlier blast.
  Routine Explode(float delay, bool forceDoubleCheck = false);

  virtual void Shot(const game::Shot& shot);
  virtual void OnFragmentHit(float force);
  virtual void Use(const ActivationPropagation& signal);
  void OnCollisionEnter2D(const Collision& collision);

  void OnCreate() override;
  void OnFirstFrame() override;
  void OnPhysicsStep() override;

 private:
  bool IsSpent(bool forceDoubleCheck) const;
  void Blast();
  void AffectSurroundings() const;
  bool HasLineOfSightTo(Ref<Collider> target) const;
  void Affect(PhysicalBehaviour& victim) const;
  void RemoveObject() const;

  Ref<PhysicalBehaviour> physicalBehaviour;
  RoutineHandle forcedBlast;
};

}  // namespace game
