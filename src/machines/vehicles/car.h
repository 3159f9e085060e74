#pragma once

#include <vector>

#include "core/prelude.h"
#include "engine/reflect/type.h"

namespace engine {
class AudioClip;
class AudioSource;
class Joint;
class WheelJoint;
}  // namespace engine

namespace game {

class ActivationPropagation;
class PhysicalBehaviour;

/// The engine of a car: it drives the wheel motors of every wheel joint of the car while it runs, holds the
/// wheels with the parking brake while it is off, and dies in water unless it is water-proof.
class CarBehaviour : public Component {
 public:
  /// The wheel joints break at this many newtons, times `WheelJointStrengthMultiplier`.
  static constexpr float kWheelJointStrength = 15000;
  /// Electric charge adds this much motor speed per unit, away from zero.
  static constexpr float kSpeedPerCharge = 50;
  /// Engine health lost per second while the chassis is wet.
  static constexpr float kWaterDamagePerSecond = 0.5f;

  /// Found when created: every wheel joint in the car's hierarchy.
  std::vector<Ref<WheelJoint>> WheelJoints;
  /// False once that joint has broken.
  std::vector<Boolean> WheelJointState;
  /// Degrees per second at full throttle; the sign is the gear. A negative speed drives to the right.
  float MotorSpeed = 1200;
  float WheelJointStrengthMultiplier = 1;
  /// Throttle over the time since the engine was toggled, read at a quarter of that time.
  Curve AccelerationCurve = Curve::Linear(0, 1, 1, 1);
  bool Activated = false;
  bool WaterProof = false;
  /// The least distance of both engine sounds.
  float EngineLoudness = 1;
  Asset<AudioClip> EngineStartup;
  Asset<AudioClip> EngineShutoff;
  Asset<AudioClip> EngineLoop;
  /// The chassis; its own body when not set.
  Ref<PhysicalBehaviour> Phys;
  bool IsBrakeEngaged = true;
  /// Below 0 the engine is broken.
  float Health = 1;
  /// When false, the car's own colliders pass through each other.
  bool CollideWithChildren = false;
  /// Raised when the context menu repairs the engine.
  Event<> OnRepair;
  /// Where the engine is heard; its own object when not set.
  Ref<GameObject> audioSourcePosition;

  void OnCreate() override;
  void OnFirstFrame() override;
  void OnFrame() override;
  void OnDisable() override;

  void Use(const ActivationPropagation& signal);
  /// Breaks a working engine, repairs a broken one.
  void OnEMPHit();
  void SetHealth(float health);
  void ReverseGear() { MotorSpeed = -MotorSpeed; }
  void OnJointBreak2D(Ref<Joint> joint);

  bool IsBroken() const { return Health < 0; }
  /// Of the running sound: how hard the wheels are driven, from 0.2 up.
  float LoopVolume() const;
  /// Plays the start or the stop of the engine, as `Activated` says.
  void ChangeSound();
  /// Stops a running engine, with its sound.
  void SwitchOff();

 private:
  void AddContextMenuButtons();
  void IgnoreOwnCollisions() const;

  float time = 0;  // seconds since the engine was last toggled
  Ref<AudioSource> loopSource;
  Ref<AudioSource> oneShotSource;
};

}  // namespace game
