#pragma once

#include <vector>

#include "core/prelude.h"

namespace engine {
class AudioClip;
class AudioSource;
class SliderJoint;
}  // namespace engine

namespace game {

class DamagableMachineryBehaviour;

/// A lift whose car runs on a slider between floors. It serves the nearest call first, stops for a call on
/// its way, waits at each floor, holds still on an emergency stop, and slides free once broken.
class MapLiftBehaviour : public Component {
 public:
  static constexpr float FloorWaitDuration = 4;  // seconds

  /// The joint's translation at each floor.
  std::vector<float> Floors;
  /// Where the car is going, or standing.
  int TargetFloorIndex = 0;
  /// The top motor speed, in units per second.
  float MotorSpeedMultiplier = 2;
  /// Calls not yet served, each floor once.
  std::vector<int> requestIndexList;
  Ref<SliderJoint> joint;
  Asset<AudioClip> startMoveClip;
  Asset<AudioClip> stopMoveClip;
  /// Plays the start and stop sounds.
  Ref<AudioSource> liftAudioSource;
  /// Louder as the motor runs faster.
  Ref<AudioSource> liftLoopAudioSource;
  Ref<DamagableMachineryBehaviour> damagableMachinery;
  /// Louder as the car moves faster.
  Ref<AudioSource> liftFailureLoopAudioSource;
  /// Kept at the full wait while the car travels to a queued call, and counted down at its floor.
  float waitAtFloorTimer = 0;
  bool isEmergencyStopped = false;

  /// A call to that floor. It also ends an emergency stop.
  void SetFloor(int index);
  /// Holds a moving car where it is and forgets all calls.
  void EmergencyStop();
  /// Takes the queued call nearest to that height out of the queue; `TargetFloorIndex` when none is queued.
  int PopNextNearestTargetFloorIndex(float height);

  void OnPhysicsStep() override;

 private:
  bool IsValidFloor(int index) const { return index >= 0 && index < static_cast<int>(Floors.size()); }
  bool IsTravelling() const;
  void Run();
  void PlayOnce(const Asset<AudioClip>& clip) const;
};

}  // namespace game
