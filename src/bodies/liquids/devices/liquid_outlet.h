#pragma once

#include "bodies/liquids/blood_container.h"

namespace engine {
class AudioSource;
class Collider;
class ParticleSystem;
}  // namespace engine

namespace game {

class FancyBloodSplatController;
class PhysicalBehaviour;

/// Draws liquid from what it is joined to and sprays it out along its x axis, faster when it is charged. The
/// droplets leave a copy of what they carry in any holder that they land on. Under water it clouds instead.
class LiquidOutletBehaviour : public BloodContainer {
 public:
  /// Units in each physics step.
  static constexpr float DrainRate = 0.1f;

  Ref<ParticleSystem> LiquidParticles;
  Ref<ParticleSystem> WaterPuffParticles;
  Ref<FancyBloodSplatController> PhysicalParticles;
  Ref<PhysicalBehaviour> Phys;
  /// Heard while it sprays into the air.
  Ref<AudioSource> SprayAudio;

  Vec2 Limits() const override { return {0, 2.8f}; }
  PressureDirection Pressure() const override { return PressureDirection::Pull; }

  void OnFirstFrame() override;
  void OnPhysicsStep() override;

 private:
  void OnDropletCollide(Ref<Collider> collider);
};

}  // namespace game
