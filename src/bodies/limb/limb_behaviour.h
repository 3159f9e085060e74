#pragma once

#include <array>
#include <span>
#include <string>
#include <vector>

#include "bodies/alive_behaviour.h"
#include "bodies/limb/connected_node.h"
#include "engine/math/bounds.h"

namespace engine {
class Collider;
class HingeJoint;
class Joint;
class ParticleSystem;
class Rigidbody;
struct Collision;
}  // namespace engine

namespace game {

class CirculationBehaviour;
class DecalDescriptor;
class GForceMeasureBehaviour;
class GoreStringBehaviour;
class GripBehaviour;
class Liquid;
class PersonBehaviour;
class PhysicalBehaviour;
class ShatteredObjectSpriteInitialiser;
class SkinMaterialHandler;
struct RagdollPose;
struct Shot;
struct Stabbing;

/// One part of a person: its health, its bone and the muscle that turns its hinge. Its object also needs a
/// physical body, a circulation, a skin and a node. `LimbBehaviourManager` ticks it.
class LimbBehaviour final : public Component {
 public:
  enum class BodyPart { Head, Torso, Legs, Arms };

  /// How far beyond its box a vital part can be hit: four pixels.
  static constexpr float kVitalPartReach = 4.f / 35;
  /// At or below this it is dead.
  static constexpr float kLeastLivingHealth = 0.01f;
  /// The blood flow that it needs to live.
  static constexpr float kLeastLivingFlow = 0.25f;
  /// A head this wet cannot breathe.
  static constexpr float kDrowningWetness = 0.5f;
  /// How long a full breath lasts under water.
  static constexpr float DrownTimeInSeconds = 40;

  // Set by the person before the limb's own creation
  Ref<PersonBehaviour> Person;
  int IndexInPerson = -1;

  // Found on creation, as are the few at the end that no step or frame reads
  Ref<ConnectedNodeBehaviour> NodeBehaviour;
  Ref<game::PhysicalBehaviour> PhysicalBehaviour;
  Ref<game::CirculationBehaviour> CirculationBehaviour;
  /// To the parent limb. None on the root limb, and gone once torn off.
  Ref<HingeJoint> Joint;
  /// Optional.
  Ref<game::GripBehaviour> GripBehaviour;

  /// For noise that differs from limb to limb. A whole number within 10000 of zero.
  float randomOffset = 0;

  void OnCreate() override;
  void OnFirstFrame() override;
  void OnDestroy() override;

  bool ShouldUpdate() const { return enabled; }
  /// Added on its first frame; null before.
  GForceMeasureBehaviour* GForce() const;
  void ManagedUpdate();
  void ManagedFixedUpdate();
  void ManagedLateUpdate() {}

  // ---- What it is

  BodyPart RoughClassification = BodyPart::Torso;
  Species SpeciesIdentity = Species::Human;
  bool IsAndroid = false;
  bool IsZombie = false;
  bool HasBrain = false;
  bool HasLungs = false;
  /// Its neighbours. Dismemberment removes entries, so walk a copy around anything that may cause it.
  std::vector<Ref<LimbBehaviour>> ConnectedLimbs;
  /// The first limb on the way to the head (`DistanceToBrain` counts the links there).
  Ref<LimbBehaviour> NearestLimbToBrain;

  /// The registered identity of its own blood.
  const std::string& BloodLiquidType() const { return bloodLiquidType; }
  void SetBloodLiquidType(const std::string& identity);
  /// Looked up once. Null if there is no such liquid.
  const Liquid* GetOriginalBloodType() const;
  /// The colour of its own blood, and that of all it holds.
  engine::Color OwnBloodColour() const;
  engine::Color MixedBloodColour() const;

  bool IsConnectedToRoot() const { return Links().connectedToRoot; }
  /// Whether its node links to that limb's node.
  bool IsJoinedTo(const LimbBehaviour& other) const;
  /// Its mass over the mass it was authored with: large people are stronger and tougher.
  float GetMassStrengthRatio() const;
  bool IsWorldPointInVitalPart(Vec2 worldPoint, float minDistance = kVitalPartReach) const;

  // ---- Looks (`BloodDecal`, `LimbStatus` and `myStatus` are at the end)

  engine::Color Color() const { return color; }
  void SetColor(engine::Color tint);

  // ---- Health

  float Health = 100;
  float InitialHealth = 0;
  float RegenerationSpeed = 0;  // health per second
  /// Weakens the muscle. 0..1, and fades within 20 seconds.
  float Numbness = 0;
  /// How easily the organs inside are hurt.
  float Vitality = 0;
  bool LungsPunctured = false;
  /// Against impacts and weapons. Heat, friction, crushing and `Damage` itself still hurt.
  bool ImmuneToDamage = false;

  bool IsConsideredAlive() const;
  void Damage(float damage);

  // ---- Bone and joint (limb_bone.cpp)

  /// The impact that may break the bone. The joint tears at 300 times this force.
  float BreakingThreshold = 10;
  bool HasJoint = false;
  bool Broken = false;
  bool IsDismembered = false;
  /// The hinge's (min, max) with the bone whole, in degrees.
  Vec2 OriginalJointLimits;

  /// Grows while the joint is bent beyond its limits.
  float JointStress() const { return jointStress; }
  void BreakBone();
  void HealBone();
  void SetJointFragility();
  void OnJointBreak2D(Ref<engine::Joint> broken);

  // ---- Contacts (limb_impacts.cpp)

  float ImpactDamageMultiplier = 1;
  float FrictionBurnWoundMinSpeedSqrd = 62;
  /// It touches anything at all.
  bool IsOnFloor = false;

  void OnCollisionEnter2D(const Collision& collision);
  void OnCollisionStay2D(const Collision& collision);

  // ---- Heat, breath and acceleration (limb_physiology.cpp). Temperatures are in degrees Celsius.

  /// That of the core; the physical body's is that of the skin.
  float InternalTemperature = 0;
  /// What the core ought to be.
  float BodyTemperature = 37;
  float FreezingTemperature = -25;
  float DiscomfortingHeatTemperature = 40;
  float InternalToExternalTempTransferRate = 0.002f;
  float ExternalToInternalTempTransferRate = 0.005f;
  float BodyHeatProductionFactor = 1;
  float RegenerateBurnProgressSpeed = 1;
  /// Sustained changes of velocity per step.
  float GForcePassoutThreshold = 10;
  float GForceDamageThreshold = 10;

  void HandleDrowning();

  // ---- Muscle (limb_motor.cpp)

  float BaseStrength = 5;
  std::vector<float> StrengthMultipliers;
  /// How much strength depends on blood.
  float BloodMuscleStrengthRatio = 1;
  /// A torque from nowhere that keeps it upright, per degree of tilt and unit of strength.
  float FakeUprightForce = 0;
  /// A reflex that turns the joint against the limb's tilt, and its gain.
  bool DoBalanceJerk = false;
  float BalanceMuscleMovement = 1;
  bool DoStumble = false;
  /// Locks the joint.
  bool Frozen = false;
  bool IsActiveInCurrentPose = false;

  /// The torque that the muscle has. Asking also brings `Health` and `Numbness` into range, and lets
  /// internal bleeding numb the limb further.
  float MotorStrength();
  /// Fit to stand and balance.
  bool IsCapable() const;
  /// A broken torso lies between it and the head.
  bool IsParalysed() const;

  void Wince(float intensity);
  /// Moves the motor's speed, in degrees per second, towards `value` by the share `influence`.
  void InfluenceMotorSpeed(float value, float influence = 0.5f);
  void SetMotorStrength(float strength);
  void SetMotorStrengthToMuscleStrength();
  /// These two do nothing if the limb has no part in the pose.
  void MoveIntoPose(const RagdollPose& pose, float speedModifier = 1, float rigidityMultiplier = 1);
  void MoveIntoPoseAt(const RagdollPose& pose, float timeOverride, float rigidityMultiplier = 1);
  /// Balances and stumbles. True if that leaves nothing for the active pose to do.
  bool ApplyPoseOverrides();
  void FakeStandUpright();

  // ---- Weapons (limb_wounds.cpp, limb_crushing.cpp). Their settings are among the fields at the end.

  void Shot(const game::Shot& shot);
  void ExitShot(const game::Shot& shot);
  void Stabbed(const Stabbing& stab);
  /// Kills the limb and lets it fall off at its joint.
  void Slice();
  void OnEMPHit();
  void WaterImpact(float magnitude);
  void StunImpact();
  void Crush();
  void CrushNextFrame();
  /// Makes fresh shards a part of this person.
  void PrepareGoreBits(std::span<const Ref<GameObject>> bits);

  /// Its skin tells it of every change of these two, which its muscle and joint read in every step and frame.
  void NoteSkinProgress(float rotten, float acid) {
    skinRot = rotten;
    skinAcid = acid;
  }

 private:
  /// Null without a joint.
  HingeJoint* Hinge() const;
  bool FeelsPain() const { return IsConnectedToRoot() && !IsParalysed(); }
  void InterruptAnimation();
  void Stain(Ref<GameObject> target, Vec2 point) const;

  void FindNearestLimbToBrain();
  void AddContextMenuButtons();
  void UpdateHealth(float seconds);
  void StainMovingBlades() const;
  /// The limb manager runs the physics steps of the circulation and the acceleration sensor, and the
  /// frames of the circulation and the person, rather than the scene.
  void LeaveCompanionsToManager() const;

  void BreakBoneInternal();
  void LeaveLooseTissue();
  void StepJointStress();
  void SynchroniseDismemberment();
  void OnDisintegration();

  void BurnOnContact(const Collision& collision, Vec2 point);
  void PropagateImpact(float impulse, Vec2 direction, Vec2 point, int iteration, const LimbBehaviour* origin);
  void ActOnImpact(float impulse, Vec2 point);

  void ExchangeWithNeighbours();
  void ExchangeCoreHeat();
  void StepBrain();
  void StepInternalBleeding();
  void StepCoreTemperature();
  void StepSurfaceInjuries();
  void ProduceBodyHeat();
  void StepBurning();
  void StepAccelerationInjury();

  void StepStanding();
  void StepMotor();
  void DriveTowards(float poseAngle, float rigidity);

  game::Shot Scaled(game::Shot shot) const;
  bool IsVitalHit(Vec2 point) const;
  void MaybePunctureLungs();
  void MaybeThrowChunks(const game::Shot& shot, float damage, float chance);
  void FlinchFromShot(const game::Shot& shot, float harm);
  void TakeShotDamage(float harm, bool vital);
  void MaybeDismantle(const game::Shot& shot);
  void SpatterBehind(const game::Shot& shot) const;
  Routine PassOutSoon();
  Routine CrushSoon();
  void Shatter();

  /// What its node said when last asked, kept until the nodes change: every step and frame asks, and this
  /// spares them the node and its list. Only the first few links are kept.
  struct NodeLinks {
    static constexpr size_t kKept = 4;
    uint64_t generation = 0;
    bool connectedToRoot = true;
    /// All of the node's links are kept.
    bool complete = false;
    uint8_t count = 0;
    std::array<Handle, kKept> links;
  };
  const NodeLinks& Links() const {
    return nodeLinks.generation == NodeController::Generation() ? nodeLinks : ReadLinks();
  }
  const NodeLinks& ReadLinks() const;

  mutable NodeLinks nodeLinks;
  Ref<Rigidbody> rigidbody;
  Ref<GForceMeasureBehaviour> gforce;
  /// Those of its skin, as it was last told.
  float skinRot = 0;
  float skinAcid = 0;
  mutable std::optional<const Liquid*> bloodType;
  float previousHealth = 0;
  float jointStress = 0;
  float stumbleTime = 0;
  /// Bullets taken in this physics step.
  int shotHeat = 0;
  /// The limb that it hangs on is gone, so its joint is to break whatever its strength.
  bool isFallingOff = false;
  std::string bloodLiquidType = "BLOOD";

 public:
  // ---- What no step or frame reads. Kept apart, so that the fields that a crowd's every step reads share
  // fewer cache lines.

  Ref<game::SkinMaterialHandler> SkinMaterialHandler;
  Ref<engine::Collider> Collider;
  /// These two are optional.
  Ref<GoreStringBehaviour> goreString;
  Ref<ShatteredObjectSpriteInitialiser> ShatteredObjectGenerators;
  /// Links to the head.
  int DistanceToBrain = 0;
  bool IsLethalToBreak = false;
  uint16_t BruiseCount = 0;
  /// Poisons change it; nothing reads it.
  float ImpactPainMultiplier = 1;

  // Weapons
  float ShotDamageMultiplier = 1;
  /// The spray from a killing exit wound, and whether it has played since the limb died.
  Ref<ParticleSystem> KillShotParticles;
  bool KillShotParticlesEmitted = false;
  /// The chance of leaving shards when crushed.
  float ShatteredObjectChance = 0.1f;

  /// Destroyed along with the limb.
  std::vector<Ref<GameObject>> DestroyWith;
  /// In its own space.
  std::vector<Bounds> VitalParts;
  Asset<DecalDescriptor> BloodDecal;
  /// The template of its marker in the detail view, and the marker.
  Asset<Prefab> LimbStatus;
  Ref<GameObject> myStatus;

 private:
  engine::Color color = colors::kWhite;
};

}  // namespace game
