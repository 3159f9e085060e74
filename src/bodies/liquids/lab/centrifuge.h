#pragma once

#include <vector>

#include "bodies/liquids/blood_container.h"

namespace engine {
class AudioSource;
class SpriteRenderer;
}  // namespace engine

namespace game {

class CosmeticRotationBehaviour;
class LiquidContainerController;
class DamagableMachineryBehaviour;
class VibrationBehaviour;

/// Purifies a mixture while it spins: it takes away its least abundant liquid, a unit a second, until one
/// is left. It spins up and down over a second, and shakes as it goes.
class CentrifugeBehaviour : public BloodContainer {
 public:
  bool Activated = false;
  /// 0..1, as it spins up.
  float currentIntensity = 0;
  float VibrationIntensity = 2;
  float ParticleForceIntensity = 1;

  Ref<LiquidContainerController> LiquidContainer;
  Ref<game::VibrationBehaviour> VibrationBehaviour;
  Ref<CosmeticRotationBehaviour> Roer;
  Ref<DamagableMachineryBehaviour> DamagableMachinery;
  /// One lights for each liquid present.
  std::vector<Ref<SpriteRenderer>> LiquidCountLights;
  Ref<AudioSource> CentrifugeLoopAudioSource;
  Ref<SpriteRenderer> EnabledLight;

  Vec2 Limits() const override { return {0, 7}; }
  bool AllowsOverflow() const override { return false; }

  void OnFirstFrame() override;
  void OnPhysicsStep() override;
  void OnFrame() override;
  void OnBeforeDraw() override;
  void Use();
  void UpdateActivation();

 private:
  bool IsDestroyed() const;
  void RemoveLeastAbundant(float amount);
};

}  // namespace game
