#pragma once

#include "bodies/liquids/blood_container.h"
#include "core/fixed_interval_distributor.h"

namespace engine {
class AudioClip;
class SpriteRenderer;
}  // namespace engine

namespace game {

class ActivationPropagation;
class LiquidContainerController;
class DamagableMachineryBehaviour;
class PhysicalBehaviour;

/// Multiplies whatever it holds while it is switched on, faster when charged, and meanwhile pushes it out
/// through its liquid conduits. It may overflow a little on its last growth.
class LiquidDuplicatorBehaviour : public BloodContainer {
 public:
  float Capacity = 1.7857144f;
  float RateMultiplier = 1;
  bool Activated = false;
  /// A flush is running.
  bool isBusy = false;

  Ref<game::PhysicalBehaviour> PhysicalBehaviour;
  Asset<AudioClip> PeriodicNoise;
  Asset<AudioClip> FlushSound;
  Ref<SpriteRenderer> EnabledLight;
  Ref<LiquidContainerController> LiquidContainer;
  Ref<DamagableMachineryBehaviour> DamagableMachinery;

  Vec2 Limits() const override { return {0, Capacity}; }
  PressureDirection Pressure() const override;

  void OnFirstFrame() override;
  void OnFrame() override;
  void Use(const ActivationPropagation& signal);
  void TryFlush();

 private:
  bool IsDestroyed() const;
  void Duplicate(float seconds);

  /// Times the machine's noise: once every 4.5 s while it runs.
  FixedIntervalDistributor fixedInterval{.IntervalSeconds = 4.5f};
};

}  // namespace game
