#pragma once

#include "core/prelude.h"

namespace engine {
class ParticleSystem;
}

namespace game {

class CirculationBehaviour;
class FancyBloodSplatController;

/// The spray from one wound, along its object's x axis and in the colour of whatever the limb holds. It only
/// shows the bleeding, and takes no blood.
class BleedingParticleBehaviour : public Component {
 public:
  Ref<game::CirculationBehaviour> CirculationBehaviour;
  /// On a stump: the limb that was there. It bleeds only while that is disconnected.
  Ref<game::CirculationBehaviour> PushingTo;
  bool IsOnlyForInternalBleeding = false;
  float SpeedMultiplier = 1;
  float RateMultiplier = 1;
  bool ShouldBecomeSmokeInWater = false;

  /// Found on its own object.
  Ref<ParticleSystem> BloodParticleSystem;
  /// These two are optional.
  Ref<ParticleSystem> WaterPuffSystem;
  Ref<FancyBloodSplatController> BloodSplatController;

  void OnCreate() override;
  void OnFirstFrame() override;
  void OnFrame() override;

 private:
  bool IsBleeding(float intensity) const;
  void Spray(float intensity);
  void DryUp();

  bool isDry = false;
};

}  // namespace game
