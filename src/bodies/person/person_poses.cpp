// Which pose a person takes.

#include "bodies/limb/limb_behaviour.h"
#include "bodies/person/person_behaviour.h"
#include "engine/physics/joint.h"
#include "engine/reflect/type_of.h"

namespace game {
namespace {

constexpr float kWalkingUrge = 0.5f;
constexpr float kPainTooGreatToWalk = 0.5f;
constexpr float kWrithingPain = 0.8f;
constexpr float kCoweringShock = 0.5f;
constexpr float kCalmShock = 0.2f;
constexpr float kSwimmingWetness = 0.2f;
/// What a seizure keeps up, so that the muscles go on working.
constexpr float kSeizureConsciousness = 0.8f;

// Mean squared speeds.
constexpr float kCalmSpeedOnFloor = 15;
constexpr float kAlarmingSpeedOnFloor = 25;
constexpr float kAlarmingSpeedInAir = 10;
constexpr float kFlailingSpeed = 80;

}  // namespace

// Where a state has several poses, each person draws one at random and keeps it. Indices are
// stored, not pointers, so they survive the list growing at its end.
void PersonBehaviour::LinkPoses() {
  for (int state = 0; state < kPoseStateCount; ++state) {
    SmallVector<int, 4> candidates;
    for (size_t index = 0; index < Poses.size(); ++index)
      if (Poses[index].State == PoseState(state)) candidates.push_back(static_cast<int>(index));
    if (candidates.empty()) throw std::runtime_error("Missing pose for " + EnumName(PoseState(state)));
    LinkedPoses[state] = candidates[Random::RangeInt(0, static_cast<int>(candidates.size()))];
  }
}

// The index comes from the distance to the start of the list, so the argument must be an element
// of Poses and not a copy. Choosing the present pose again leaves the limbs' flags as they are.
void PersonBehaviour::SetPose(const RagdollPose& pose) {
  if (&pose == ActivePose()) return;
  activePose = static_cast<int>(&pose - Poses.data());
  for (Ref<LimbBehaviour> limb : Limbs) limb->IsActiveInCurrentPose = pose.Find(*limb) != nullptr;
}

void PersonBehaviour::OnAfterFrame() {
  // A file can hold any number.
  OverridePoseIndex = Max(OverridePoseIndex, -1);
  // From a tenth of a second to half a minute, depending on the person.
  const bool freshlyDamaged = BrainDamaged && BrainDamagedTime < 0.1f + 0.0299f * seed;

  // The first match wins: death, then seizure or fresh damage, then the override, then the
  // situation.
  if (dead) {
    SetPose(LinkedPose(PoseState::Rest));
  } else if (SeizureTime > 0 || freshlyDamaged) {
    // UpdateLevels has already run in this frame, so this floor holds even while consciousness is
    // being drained.
    Consciousness = Max(Consciousness, kSeizureConsciousness);
    SetPose(LinkedPose(PoseState::BrainDamage));
  } else if (OverridePoseIndex != -1) {
    // Renewed in each frame. After the override is cleared, the urge takes half a second to fade
    // to the walking threshold.
    DesiredWalkingDirection = 1;
    // An index past the end wraps around: with 10 poses, 12 means pose 2.
    SetPose(Poses[OverridePoseIndex % Poses.size()]);
  } else if (const std::optional<PoseState> state = StateForSituation()) {
    SetPose(LinkedPose(*state));
  }
}

/// None where the present pose should stay, which keeps it from flickering at a threshold.
std::optional<PoseState> PersonBehaviour::StateForSituation() const {
  // Walking is tested first, so it also wins over shock, as long as pain stays below 0.5.
  if (std::abs(DesiredWalkingDirection) > kWalkingUrge && isTouchingFloor && PainLevel < kPainTooGreatToWalk)
    return PoseState::Walking;
  if (PainLevel > kWrithingPain && !Head->IsZombie) return PoseState::WrithingInPain;
  if (ShockLevel > kCoweringShock) return PoseState::Protective;

  if (isTouchingFloor) {
    if (averageSpeed > kAlarmingSpeedOnFloor) return PoseState::Protective;
    // Between 15 and 25 a shocked person keeps the present pose: a speed of 20 with shock 0.3
    // changes nothing, while with shock 0.1 it means rest.
    if (averageSpeed < kCalmSpeedOnFloor || ShockLevel < kCalmShock) return PoseState::Rest;
    return std::nullopt;
  }

  const bool wet = averageWetness >= kSwimmingWetness;
  if (averageSpeed < kAlarmingSpeedInAir) return wet ? PoseState::Swimming : PoseState::Rest;
  if (averageSpeed < kFlailingSpeed) return PoseState::Protective;
  if (!wet) return PoseState::Flailing;
  return std::nullopt;
}

// Limbs without a joint have no angle and are left out. Both ends of the swing get the present
// angle, so the pose holds still even if it is later marked as animated.
RagdollPose PersonBehaviour::CapturePose(std::string name) const {
  RagdollPose pose;
  pose.Name = std::move(name);
  for (Ref<LimbBehaviour> limb : Limbs) {
    if (!limb->Joint) continue;
    RagdollPose::LimbPose& entry = pose.Angles.emplace_back();
    entry.Name = limb->object->Name();
    entry.Limb = limb;
    entry.Angle = entry.StartAngle = entry.EndAngle = limb->Joint->JointAngle();
  }
  pose.BuildAngleDictionary();
  return pose;
}

// The new pose counts as Rest by default, and the links are not redrawn, so for now only its index
// leads to it.
void PersonBehaviour::CreatePose() {
  Poses.push_back(CapturePose("Pose " + std::to_string(Poses.size() + 1)));
}

void PersonBehaviour::InitialiseAllPoses() {
  Poses.clear();
  // Without this, SetPose would take the new first pose for the one already active and skip
  // updating the limbs.
  activePose = -1;
  for (int state = 0; state < kPoseStateCount; ++state)
    Poses.emplace_back(CapturePose(EnumName(PoseState(state)))).State = PoseState(state);
  LinkPoses();
  SetPose(Poses[0]);
}

}  // namespace game
