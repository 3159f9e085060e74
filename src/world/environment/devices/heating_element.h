#pragma once

#include "core/prelude.h"

namespace engine {
class SpriteRenderer;
}

namespace game {

class ActivationPropagation;
class DamagableMachineryBehaviour;
class PhysicalBehaviour;

/// Heats its body towards a target while switched on, or cools it: a heater never cools, and a cooler
/// never heats. A broken one does neither, and keeps its switch until it is repaired.
class HeatingElementBehaviour : public Component {
 public:
  Ref<SpriteRenderer> ActivationLight;
  /// None counts as a machine that is whole.
  Ref<game::DamagableMachineryBehaviour> DamagableMachineryBehaviour;
  Ref<game::PhysicalBehaviour> PhysicalBehaviour;
  /// Of the glow at its fullest, above 1 so that it blooms.
  engine::Color Color = colors::kWhite;
  Ref<SpriteRenderer> Glow;
  /// Degrees Celsius that a target may take; the glow spans the same range.
  Vec2 AllowedTemperatureRange{0, 1000};
  /// The share of the gap to the target that it closes in a physics step.
  float HeatTargetSpeed = 0.1f;
  bool ActiveCooling = false;
  float TargetTemperature = 1;  // degrees Celsius
  bool Activated = false;
  /// Raised when it is switched on or off: for the click of its switch.
  Event<> OnSwitch;

  void OnFirstFrame() override;
  void OnPhysicsStep() override;
  void OnBeforeDraw() override;
  void Use();

  /// Clamped to the range that `AllowedTemperatureRange` of the element that asked gave.
  void SetTargetTemperature(float degrees, Vec2 range);

 private:
  bool IsBroken() const;
  void AskForTarget();
};

}  // namespace game
