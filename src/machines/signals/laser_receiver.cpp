/*
 * Turns laser hits, which arrive frame by frame, into a start signal, a continuous signal and an
 * optional end signal. Each hit refills `laserTime`, `OnFrame` drains it, and its crossings of
 * `threshold` mark the start and the end.
 */
#include "machines/signals/laser_receiver.h"

#include "core/global.h"
#include "core/messages.h"
#include "engine/reflect/describe.h"
#include "engine/render/sprite_renderer.h"
#include "interaction/context_menu/context_menu_options.h"
#include "machines/signals/activation_propagation.h"
#include "machines/signals/continuous_activation.h"

namespace game {

COMPONENT(LaserReceiverBehaviour) {
  type.Saved(FIELDS(DoubleTrigger));
  type.Authored(FIELDS(Light));
  type.Receives<msg::OnLasered>(&LaserReceiverBehaviour::OnLasered);
}

void LaserReceiverBehaviour::OnCreate() {
  ContinuousActivationBehaviour::Instance->OnContinuousUpdate.Add(this, [this] {
    // Runs on the shared event and needs no flag, as `IsLit` follows from the remaining time.
    if (IsLit() && enabled) Send(true);
  });
}

void LaserReceiverBehaviour::OnFirstFrame() {
  ContextMenuButton& button = AddContextMenuButton(
      this, {"toggleGateTriggerBehaviour",
             [this] {
               return DoubleTrigger ? "<color=blue><u>Single trigger receiver" : "Double trigger receiver";
             },
             "Toggle gate behaviour.", [this] { DoubleTrigger = !DoubleTrigger; }});
  button.LabelWhenMultipleAreSelected = "Toggle gate behaviour";
}

void LaserReceiverBehaviour::Lasered() {
  // Tested before the refill, so only the first hit after a gap signals. The 0.2 s from a hit
  // falls to the level of 0.1 in about 0.1 s, and shorter gaps do not count.
  if (laserTime < threshold && enabled) Send(false);
  laserTime = kContactSeconds;
}

void LaserReceiverBehaviour::OnFrame() {
  if (Global::main && (Global::main->Paused() || Global::main->GetPausedMenu())) return;
  // Compares with the time at the previous frame, hence before both are updated. In frames of 0.03
  // s the time goes 0.2, 0.17, 0.14, 0.11, 0.08, and the end is signalled at 0.08.
  if (DoubleTrigger && laserTime < threshold && lastLaserTime > threshold) Send(false);
  lastLaserTime = laserTime;
  laserTime = Clamp(laserTime - Time::Delta(), 0.f, 1.f);
  if (Light) Light->enabled = IsLit();
}

void LaserReceiverBehaviour::OnDisable() {
  if (Light) Light->enabled = false;
}

// Without the pause test of the button's sending.
void LaserReceiverBehaviour::Send(bool continuous) const {
  for (uint16_t channel : ActivationPropagation::AllChannels) {
    ActivationPropagation& signal = ActivationPropagation::FromSource(object->Root(), channel);
    if (continuous)
      object->Send<msg::IsolatedContinuousActivation>(signal);
    else
      object->Send<msg::IsolatedActivation>(signal);
  }
}

}  // namespace game
