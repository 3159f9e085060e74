#pragma once

#include <string>

#include "core/prelude.h"

namespace engine {
class ParticleSystem;
}

namespace game {

class ActivationPropagation;
class PhysicalBehaviour;

/// Puffs smoke, fire and sparks of electricity while it is on: each of the three as the context menu says.
class ParticleMachineBehaviour : public Component {
 public:
  bool Activated = false;
  bool EmitSmoke = false;
  bool EmitFire = false;
  bool EmitElectricity = false;
  Ref<ParticleSystem> SmokeParticles;
  Ref<ParticleSystem> FireParticles;
  Ref<ParticleSystem> ElectricityParticles;

  void OnCreate() override;
  void OnFirstFrame() override;
  void OnEnable() override;
  void OnDisable() override;
  void Use(const ActivationPropagation& signal);

  /// Each effect plays exactly while its flag is set and the machine is on.
  void UpdateActivation();

 private:
  /// The button "pm" + word ("pmsmoke", "pmfire", "pmelectricity") that switches one effect.
  void AddToggle(const std::string& word, bool ParticleMachineBehaviour::*flag);

  Ref<PhysicalBehaviour> phys;
};

}  // namespace game
