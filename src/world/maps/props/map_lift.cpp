#include "world/maps/props/map_lift.h"

#include <algorithm>

#include "engine/audio/audio_source.h"
#include "engine/physics/joint.h"
#include "engine/reflect/describe.h"
#include "machines/damage/damagable_machinery.h"

namespace game {
namespace {

/// Closer than this to its floor, and slower upwards, the car has arrived.
constexpr float kArrivalDistance = 0.1f;
constexpr float kArrivalSpeed = 0.5f;
/// A car that leaves for a floor within this distance makes no start sound.
constexpr float kStartSoundDistance = 1;
/// Full speed from this far out.
constexpr float kSpeedPerDistance = 0.8f;
/// The share of its command that the motor takes on each step, varied by noise, so that the car jerks a
/// little as an old lift does.
constexpr float kFollowing = 0.1f;
constexpr float kLeastFollowing = 0.25f;
constexpr float kNoiseRow = 3294.1233f;
/// Volume per unit of speed.
constexpr float kRunningVolume = 0.33f;
constexpr float kScrapingVolume = 0.001f;
/// Slower than this, the emergency stop has nothing to stop.
constexpr float kLeastStoppingSpeed = 0.1f;

void SetVolume(const Ref<AudioSource>& source, float volume) {
  if (source) source->volume = volume;
}

}  // namespace

COMPONENT(MapLiftBehaviour) {
  type.Authored(FIELDS(Floors, TargetFloorIndex, MotorSpeedMultiplier, joint, startMoveClip, stopMoveClip,
                       liftAudioSource, liftLoopAudioSource, damagableMachinery, liftFailureLoopAudioSource));
  type.Runtime(FIELDS(requestIndexList, waitAtFloorTimer, isEmergencyStopped));
  type.Operations(METHODS(SetFloor, EmergencyStop));
}

bool MapLiftBehaviour::IsTravelling() const {
  return IsValidFloor(TargetFloorIndex) && Approximately(waitAtFloorTimer, FloorWaitDuration);
}

void MapLiftBehaviour::SetFloor(int index) {
  if (!IsValidFloor(index)) return;
  isEmergencyStopped = false;
  if (!joint || Contains(requestIndexList, index)) return;

  const bool travelling = IsTravelling();
  const float x = joint->JointTranslation();
  const bool onTheWay = [&] {
    if (!travelling) return false;
    const float toCall = x - Floors[index], toTarget = x - Floors[TargetFloorIndex];
    return std::abs(toCall) < std::abs(toTarget) && (toCall > 0) == (toTarget > 0);
  }();

  if (!travelling && requestIndexList.empty()) {
    if (index != TargetFloorIndex) PlayOnce(startMoveClip);
    TargetFloorIndex = index;
  }
  // From rest the call is both the target and queued: popping it on arrival starts the wait at that floor.
  if (onTheWay) {
    requestIndexList.push_back(TargetFloorIndex);
    TargetFloorIndex = index;
  } else {
    requestIndexList.push_back(index);
  }
}

void MapLiftBehaviour::EmergencyStop() {
  if (!enabled || (damagableMachinery && damagableMachinery->Destroyed) || !joint ||
      std::abs(joint->JointSpeed()) < kLeastStoppingSpeed)
    return;
  PlayOnce(stopMoveClip);
  isEmergencyStopped = true;
  joint->SetMotorSpeed(0);
  joint->SetUseMotor(true);
  SetVolume(liftLoopAudioSource, 0);
  waitAtFloorTimer = 0;
  requestIndexList.clear();
}

int MapLiftBehaviour::PopNextNearestTargetFloorIndex(float height) {
  if (requestIndexList.empty()) return TargetFloorIndex;
  const auto nearest = std::ranges::min_element(requestIndexList, {}, [&](int floor) {
    return IsValidFloor(floor) ? std::abs(height - Floors[floor]) : kInfinity;
  });
  const int floor = *nearest;
  requestIndexList.erase(nearest);
  return floor;
}

void MapLiftBehaviour::OnPhysicsStep() {
  if (!joint || Floors.empty()) {
    SetVolume(liftLoopAudioSource, 0);
    SetVolume(liftFailureLoopAudioSource, 0);
    return;
  }
  if (damagableMachinery && damagableMachinery->Destroyed) {
    SetVolume(liftLoopAudioSource, 0);
    joint->SetUseMotor(false);
  } else if (!isEmergencyStopped) {
    Run();
  }
  SetVolume(liftFailureLoopAudioSource, Min(std::abs(joint->JointSpeed()) * kScrapingVolume, 1));
}

void MapLiftBehaviour::Run() {
  TargetFloorIndex = Clamp(TargetFloorIndex, 0, static_cast<int>(Floors.size()) - 1);
  const float height = Floors[TargetFloorIndex];
  const float x = joint->JointTranslation();

  // The speed is signed: a car that passes its floor downwards counts as arrived.
  if (std::abs(height - x) < kArrivalDistance && joint->JointSpeed() < kArrivalSpeed) {
    if (waitAtFloorTimer >= FloorWaitDuration) PlayOnce(stopMoveClip);
    waitAtFloorTimer -= Time::Delta();
    if (waitAtFloorTimer <= 0 && !requestIndexList.empty()) {
      int next = PopNextNearestTargetFloorIndex(x);
      while (next == TargetFloorIndex && !requestIndexList.empty()) next = PopNextNearestTargetFloorIndex(x);
      TargetFloorIndex = next;
      waitAtFloorTimer = FloorWaitDuration;
      if (std::abs(Floors[next] - x) > kStartSoundDistance) PlayOnce(startMoveClip);
    }
  }

  const float command = Clamp(kSpeedPerDistance * (height - x), -1.f, 1.f) * MotorSpeedMultiplier;
  const float noise = PerlinNoise(Time::Now(), kNoiseRow);
  const float following = Clamp01(kFollowing * (kLeastFollowing + (1 - kLeastFollowing) * noise));
  joint->SetMotorSpeed(Lerp(joint->MotorSpeed(), command, following));
  SetVolume(liftLoopAudioSource, Min(std::abs(joint->MotorSpeed()) * kRunningVolume, 1));
  joint->SetUseMotor(true);
}

void MapLiftBehaviour::PlayOnce(const Asset<AudioClip>& clip) const {
  if (liftAudioSource && clip) liftAudioSource->PlayOneShot(clip);
}

}  // namespace game
