#pragma once

#include "core/prelude.h"

namespace engine {
class AudioSource;
class ParticleSystem;
}  // namespace engine

namespace game {

class ActivationPropagation;
class PhysicalBehaviour;

/// Pulls every conducting body in range towards itself, or pushes it away, with a force that falls off with
/// the square of the distance and is pulled back as hard. Charge makes it reach further and pull harder.
/// Green switches it, red reverses it.
class MagnetBehaviour : public Component {
 public:
  float BaseRange = 15;  // world units, at charge 1 or less
  float BaseIntensity = 5;
  float ChargeMultiplierMultiplier = 1;
  /// Kept with the magnet, though it makes no joints.
  float JointCreationDistanceThreshold = 0.1f;
  bool Reversed = false;
  Ref<engine::ParticleSystem> particleSystem;
  Ref<engine::AudioSource> audioSource;
  bool Activated = false;

  void OnCreate() override;
  void OnFirstFrame() override;
  void OnPhysicsStep() override;
  void OnDisable() override;
  void Use(const ActivationPropagation& signal);
  void UpdateActivated();

 private:
  Ref<game::PhysicalBehaviour> PhysicalBehaviour;
};

}  // namespace game
