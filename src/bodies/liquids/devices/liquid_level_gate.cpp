/*
 * Offers menu entries for a gate's trigger behaviour and threshold, and draws its cursor at the
 * threshold. A light and a signal on all channels follow the passingThrough flag. The light is set
 * before drawing, and the signal goes out from the shared continuous update that OnCreate joins.
 */
#include "bodies/liquids/devices/liquid_level_gate.h"

#include "core/physical/physical_behaviour.h"
#include "core/utils/activations.h"
#include "core/utils/dialogs.h"
#include "engine/reflect/describe.h"
#include "engine/render/sprite_renderer.h"
#include "interaction/context_menu/context_menu_options.h"
#include "machines/signals/continuous_activation.h"

namespace game {

ENUM(LiquidLevelGateBehaviour::LiquidLevelDetectorMode, GreaterThan, LessThan);

COMPONENT(LiquidLevelGateBehaviour) {
  type.Saved(FIELDS(Threshold, Mode, TriggerOnExit));
  type.Authored(FIELDS(PhysicalBehaviour, CursorMaxDistance, PassthroughLight, Cursor, Tick));
  type.Runtime(GETTERS(Passingthrough));
}

void LiquidLevelGateBehaviour::OnCreate() {
  // The gate joins the update nowhere else, so the shared instance must exist before the gate is
  // created.
  if (ContinuousActivationBehaviour::Instance)
    ContinuousActivationBehaviour::Instance->OnContinuousUpdate.Add(this, [this] { PassSignal(); });
}

void LiquidLevelGateBehaviour::OnFirstFrame() {
  AddContextMenuButton(this,
                       {"toggleTriggerBehaviour",
                        [this] { return TriggerOnExit ? "<color=blue><u>Single trigger" : "Double trigger"; },
                        "Toggle trigger behaviour", [this] { TriggerOnExit = !TriggerOnExit; }});
  AddContextMenuButton(
      this, {"setLiquidGateThreshold", "Set threshold", "Set detector threshold", [this] {
               // The dialog works in percent and the field in shares: 0.5 is offered as 50, and an
               // entered 75 is stored as 0.75.
               Utils::OpenFloatInputDialog(
                   Threshold * 100, this,
                   [](LiquidLevelGateBehaviour& gate, float value) { gate.SetThresholdPercentage(value); },
                   "Set the detector liquid threshold", "Threshold as percentage");
             }});
}

void LiquidLevelGateBehaviour::SetThresholdPercentage(float percentage) {
  // An entry of 150 gives 1 and one of -5 gives 0, so the cursor stays within its travel.
  Threshold = Clamp01(percentage / 100);
}

void LiquidLevelGateBehaviour::OnFrame() {
  if (Cursor) Cursor->object->SetLocalPosition({0, CursorMaxDistance * Threshold});
}

void LiquidLevelGateBehaviour::OnBeforeDraw() {
  if (enabled && PassthroughLight) PassthroughLight->SetActive(passingThrough);
}

void LiquidLevelGateBehaviour::PassSignal() {
  if (passingThrough) Utils::SendAllChannelContinuousIsolatedActivation(*this);
}

}  // namespace game
