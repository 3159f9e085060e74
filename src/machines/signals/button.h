#pragma once

#include "core/prelude.h"

namespace engine {
class SliderJoint;
class SpriteRenderer;
}  // namespace engine

namespace game {

class PhysicalBehaviour;

/// A push button: a sprung plunger on a slider, pressed while it is within `Threshold` of the bottom.
/// Pressing it sends a signal on every channel, holding it a continuous one, and, set to double trigger,
/// letting go another.
class ButtonBehaviour : public Component {
 public:
  Ref<SliderJoint> slider;
  /// Lit while pressed.
  Ref<SpriteRenderer> light;
  Ref<PhysicalBehaviour> phys;
  /// Kept, for saves that have it.
  float strength = 0;
  /// How near the bottom the plunger counts as pressed, in units at the button's own height.
  float Threshold = 0.1f;
  bool TriggerOnExit = false;

  void OnCreate() override;
  void OnFirstFrame() override;
  void OnPhysicsStep() override;
  void OnFrame() override;
  void OnDisable() override;

  bool IsPressed() const { return isPressed; }

 private:
  void SendContinuous();

  bool isPressed = false;
};

}  // namespace game
