#pragma once

#include <optional>

#include "core/prelude.h"

namespace engine {
class HingeJoint;
class SpriteRenderer;
}  // namespace engine

namespace game {

class ActivationPropagation;
class PhysicalBehaviour;

/// Turns signals into charge: a burst for a pulse, a trickle for each tick of a held signal.
class ElectricityTransformerBehaviour : public Component {
 public:
  static constexpr float kChargePerUse = 50;
  static constexpr float kChargePerContinuousUse = 5;

  Ref<game::PhysicalBehaviour> PhysicalBehaviour;

  void Use(const ActivationPropagation& signal);
  void UseContinuous(const ActivationPropagation& signal);
};

/// Obsolete: turns the charge that energy wires see in its body the other way while switched on. Kept for
/// the contraptions that use it; the catalog hides it.
class InverterBehaviour : public Component {
 public:
  Ref<game::PhysicalBehaviour> PhysicalBehaviour;
  bool Activated = false;

  void OnPhysicsStep() override;
  void Use(const ActivationPropagation& signal);
};

/// Lets energy wires see less of its body's charge the further its handle is turned: all of it at the
/// lower limit, none at the upper.
class ResistorBehaviour : public Component {
 public:
  /// 0..1: the share of the charge that the wires see.
  float ResistorPower = 1;
  Ref<engine::HingeJoint> HandleJoint;
  Ref<game::PhysicalBehaviour> PhysicalBehaviour;

  void OnPhysicsStep() override;
  void OnDisable() override;
};

/// Stops laser beams and mirrors them while uncharged; charged, it lets them through.
class ToggleableMirrorBehaviour : public Component {
 public:
  static constexpr float kClearCharge = 0.67f;

  /// Raised when its glass clears or turns back into a mirror: for the sound of the switch.
  Event<> OnSwitch;

  void OnCreate() override;
  void OnPhysicsStep() override;
  void OnBeforeDraw() override;

 private:
  Ref<game::PhysicalBehaviour> physicalBehaviour;
  Ref<SpriteRenderer> spriteRenderer;
  float progress = 0;  // the charge, as its material shows it
  /// Whether it mirrored at the last step; none before the first, which finds it as it was made.
  std::optional<bool> mirrored;
};

}  // namespace game
