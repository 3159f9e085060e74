/*
 * Decides on each physics step, from the position of a slider joint, whether the button is
 * pressed, and sends a single signal when that changes. The clock's callback and the light use the
 * state left by the last step and do not look at the joint themselves.
 */
#include "machines/signals/button.h"

#include <cmath>

#include "core/physical/physical_behaviour.h"
#include "core/utils/activations.h"
#include "engine/physics/joint.h"
#include "engine/reflect/describe.h"
#include "engine/render/sprite_renderer.h"
#include "interaction/context_menu/context_menu_options.h"
#include "machines/signals/continuous_activation.h"

namespace game {

COMPONENT(ButtonBehaviour) {
  type.Authored(FIELDS(slider, light, phys));
  type.Saved(FIELDS(strength, Threshold, TriggerOnExit));
}

void ButtonBehaviour::OnCreate() {
  ContinuousActivationBehaviour::Instance->OnContinuousUpdate.Add(this, [this] { SendContinuous(); });
}

void ButtonBehaviour::OnFirstFrame() {
  ContextMenuOptionComponent* menu = phys ? phys->ContextMenuOptions.Get() : nullptr;
  // The label names the mode that a click switches to, not the current one.
  ContextMenuButton button{"toggleTriggerBehaviour",
                           [this] { return TriggerOnExit ? "Single trigger" : "Double trigger"; },
                           "Toggle trigger behaviour", [this] { TriggerOnExit = !TriggerOnExit; }};
  if (menu)
    menu->Add(this, std::move(button));
  else
    AddContextMenuButton(this, std::move(button));
}

void ButtonBehaviour::OnPhysicsStep() {
  if (!slider) return;
  const bool wasPressed = isPressed;
  // The threshold scales with the button: 0.1 at a world height of 2 allows 0.2, so a translation
  // of -0.15 counts as pressed, since the sign is dropped.
  isPressed = std::abs(slider->JointTranslation()) < Threshold * object->WorldScale().y;
  // A press signals in either mode, a release only with TriggerOnExit.
  if (isPressed != wasPressed && (isPressed || TriggerOnExit)) Utils::SendAllChannelIsolatedActivation(*this);
}

void ButtonBehaviour::OnFrame() {
  if (light) light->enabled = isPressed;
}

void ButtonBehaviour::OnDisable() {
  if (light) light->enabled = false;
}

// A disabled button keeps its last state, so it must not go on sending for it.
void ButtonBehaviour::SendContinuous() {
  if (isPressed && enabled) Utils::SendAllChannelContinuousIsolatedActivation(*this);
}

}  // namespace game
