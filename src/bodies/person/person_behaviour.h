#pragma once

#include <array>
#include <vector>

#include "bodies/alive_behaviour.h"
#include "bodies/person/ragdoll_pose.h"

namespace engine {
class AudioClip;
class Material;
class Texture;
}  // namespace engine

namespace game {

/// The root of a ragdoll: what is true of the whole body, and the pose that its limbs follow.
class PersonBehaviour final : public AliveBehaviour {
 public:
  /// In tree order. A crushed limb stays listed, switched off.
  std::vector<Ref<LimbBehaviour>> Limbs;
  /// The limb with the brain.
  Ref<LimbBehaviour> Head;
  /// Differs from person to person, 0..1000.
  float seed = 0;
  bool RandomisedSize = true;

  void OnCreate() override;
  void OnFirstFrame() override;
  void OnPhysicsStep() override;
  void OnFrame() override;
  void OnAfterFrame() override;
  void OnDestroy() override;
  /// The limb manager runs the person's frame after its limbs' frames, once in each of its passes.
  void FrameAfterLimbs(uint32_t pass);

  // ---- Condition. Levels are clamped in each frame: adrenaline to 0..20, the others to 0..1.

  float Consciousness = 1;
  float ShockLevel = 0;
  float PainLevel = 0;
  float AdrenalineLevel = 0;
  float OxygenLevel = 1;
  /// The highest heart rate of the attached limbs, in beats per minute.
  float Heartbeat = 0;

  /// Holds consciousness, shock and pain at 0 until something clears it.
  bool Braindead = false;
  bool BrainDamaged = false;
  float BrainDamagedTime = -1;  // seconds
  float SeizureTime = 0;        // seconds left

  bool CountDeathAsStat = true;
  bool HasAlreadyBeenDeadOnce = false;

  bool IsAlive() const override;
  void AddPain(float intensity) { PainLevel += intensity; }
  /// Jerks every limb.
  void Wince(float intensity);
  void Shot();

  // ---- Measured in each frame. All but the health are of the attached limbs only.

  /// How far the head leans forward.
  float BalanceOffset() const { return balanceOffset; }
  float AverageHealth() const { return averageHealth; }  // 0..1
  /// The mean of the squared speeds.
  float AverageSpeed() const { return averageSpeed; }
  float AverageFireIntensity() const { return averageFireIntensity; }
  float AverageWetness() const { return averageWetness; }
  /// Anything counts as floor.
  bool IsTouchingFloor() const { return isTouchingFloor; }

  // ---- Poses (person_poses.cpp)

  /// At least one for each state, starting with one of each in the order of `PoseState`.
  std::vector<RagdollPose> Poses;
  /// An index into `Poses`, or -1 to let the person choose.
  int OverridePoseIndex = -1;
  /// -1 while mirrored, else 1.
  float AngleOffset = 1;
  float GlobalRigidityMultiplier = 1;
  /// Its sign is the direction and its size the urge, which fades by 1 a second. -4..4.
  float DesiredWalkingDirection = 0;

  /// Null before the first frame.
  const RagdollPose* ActivePose() const { return activePose < 0 ? nullptr : &Poses[activePose]; }
  /// The pose that this person uses for a state.
  const RagdollPose& LinkedPose(PoseState state) const { return Poses[LinkedPoses[static_cast<int>(state)]]; }
  /// One of `Poses`. It holds until the person next chooses, after the frame.
  void SetPose(const RagdollPose& pose);
  void OverridePose(PoseState state) { OverridePoseIndex = static_cast<int>(state); }
  void ClearPoseOverride() { OverridePoseIndex = -1; }

  /// For authoring: appends the way the body stands now, or replaces all poses with one of these per state.
  void CreatePose();
  void InitialiseAllPoses();

  // ---- Looks and sounds (person_looks.cpp)

  Asset<Material> DefaultMaterial;
  Asset<Material> LegacyMaterial;
  Asset<Material> GorelessMaterial;
  Asset<Prefab> BloodExplosionPrefab;
  Asset<Prefab> BleedingParticlePrefab;
  /// The chunks that fly from shots above the threshold.
  Asset<Prefab> PoolableImpactEffect;
  float ImpactEffectShotDamageThreshold = 5;
  std::vector<Asset<AudioClip>> DismembermentClips;
  std::vector<Asset<AudioClip>> BoneBreakClips;

  /// The skin material that the preferences asked for on creation.
  const Asset<Material>& ChosenMaterial() const { return chosenMaterial; }
  void SetBruiseColor(uint8_t r, uint8_t g, uint8_t b);
  void SetSecondBruiseColor(uint8_t r, uint8_t g, uint8_t b);
  void SetThirdBruiseColor(uint8_t r, uint8_t g, uint8_t b);
  void SetBloodColour(uint8_t r, uint8_t g, uint8_t b);
  void SetRottenColour(uint8_t r, uint8_t g, uint8_t b);
  /// Does nothing: mods still call it.
  void SetBodyTextures(const Asset<Texture>& /*skin*/, const Asset<Texture>& /*flesh*/,
                       const Asset<Texture>& /*bone*/, float /*scale*/ = 1) {}

 private:
  void AdoptLimbs();
  void RandomiseSize();
  void LetLimbsPassThroughEachOther();
  void ChooseMaterial();
  void SetSkinColour(std::string_view property, uint8_t r, uint8_t g, uint8_t b);

  void AgeBrainDamage(float seconds);
  void MeasureLimbs(float seconds);
  void MeasureBalance();
  void UpdateLevels(float seconds);
  void CountAirtime(float seconds);
  void CountDeathOrRevival();

  void LinkPoses();
  std::optional<PoseState> StateForSituation() const;
  RagdollPose CapturePose(std::string name) const;

  std::array<int, kPoseStateCount> LinkedPoses{};  // indices into `Poses`
  int activePose = -1;
  Asset<Material> chosenMaterial;
  /// Its death has been counted.
  bool dead = false;
  bool isTouchingFloor = false;
  float totalAirtime = 0;  // seconds
  float balanceOffset = 0;
  float averageHealth = 0;
  float averageSpeed = 0;
  float averageFireIntensity = 0;
  float averageWetness = 0;
  uint32_t lastFramePass = 0;
};

}  // namespace game
