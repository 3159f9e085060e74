#pragma once

#include "bodies/liquids/blood_container.h"

namespace engine {
class AudioSource;
class Collider;
class ParticleSystem;
class WorldText;
}  // namespace engine

namespace game {

class ActivationPropagation;
class FancyBloodSplatController;
class LiquidContainerController;
class PhysicalBehaviour;

/// A tank of 14 units that pushes, pulls, rests or drains onto the floor, as the player chooses.
class BloodTankBehaviour : public BloodContainer {
 public:
  enum class TankMode { Push, Pull, Idle, Drain };

  TankMode Mode = TankMode::Idle;
  /// Units per second.
  float DrainRate = 1;
  Ref<ParticleSystem> BloodDrainParticles;
  Ref<ParticleSystem> WaterPuffParticles;
  Ref<FancyBloodSplatController> PhysicalParticles;
  Ref<WorldText> ModeDisplay;
  Ref<LiquidContainerController> LiquidContainer;
  Ref<PhysicalBehaviour> phys;
  /// Heard while it drains liquid onto the floor.
  Ref<engine::AudioSource> DrainAudio;
  /// Raised when its mode changes: for the clunk of its valve.
  Event<> OnSwitch;

  Vec2 Limits() const override { return {0, 14}; }
  bool AllowsOverflow() const override { return false; }
  PressureDirection Pressure() const override;

  void OnCreate() override;
  void OnFirstFrame() override;
  void OnFrame() override;

  void Use(const ActivationPropagation& signal);
  void NextMode();
  void PreviousMode();
  void UpdateActivation();

 private:
  void SetMode(TankMode mode);
  void Spill();
  void OnDropletCollide(Ref<Collider> collider);
};

}  // namespace game
