/*
 * Opens or closes the relaying of wires on a body by its charge. Each frame compares the charge
 * with the threshold and expresses the result through the body's `ActivationPropagationDelay`;
 * `Passthrough` remembers the previous state, so that a change can be told from a steady state. On
 * a change the held channels are sent again while the delay is still the open one. Drawing is
 * separate: the bar and the marker are placed just before the draw from the same charge and
 * threshold.
 */
#include "machines/signals/gate.h"

#include "core/messages.h"
#include "core/physical/physical_behaviour.h"
#include "core/utils/dialogs.h"
#include "engine/reflect/describe.h"
#include "engine/render/sprite_renderer.h"
#include "interaction/context_menu/context_menu_options.h"
#include "machines/signals/activation_propagation.h"

namespace game {
namespace {

constexpr float kPixel = 1.f / 35;  // world units

/// To the nearest whole pixel, so that the bar and the marker move as pixel art does.
float Snap(float length) { return Round(length / kPixel) * kPixel; }

}  // namespace

COMPONENT(GateBehaviour) {
  type.Authored(FIELDS(PhysicalBehaviour, PowerLevelBar, PassthroughLight, Cursor, CursorMaxDistance, Tick));
  type.Saved(FIELDS(Passthrough, Threshold, MaxPower, ThresholdPercentage, DoubleTrigger));
  type.Operations(METHODS(SetThreshold));
}

void GateBehaviour::OnCreate() {
  ThresholdPercentage = Threshold / 100;
  if (PowerLevelBar) {
    // The authored size and place are the full bar; drawing overwrites both, so they have to be
    // read first.
    barSize = PowerLevelBar->object->LocalScale();
    barStartPos = PowerLevelBar->object->LocalPosition();
  }
  if (Cursor) cursorStartPos = Cursor->object->LocalPosition();
}

void GateBehaviour::OnFirstFrame() {
  AddContextMenuButton(this, {"setGateThreshold", "Set threshold", "Set gate threshold", [this] {
                                Utils::OpenFloatInputDialog(
                                    ThresholdPercentage * 100, this, &GateBehaviour::SetThreshold,
                                    "Set the gate threshold", "Threshold as percentage");
                              }});
  AddContextMenuButton(this,
                       {"setGateMaxPower", "Set maximum power level", "Set maximum power level", [this] {
                          // Stored without a clamp, so code that divides by `MaxPower` has to cope
                          // with 0 and less.
                          Utils::OpenFloatInputDialog(
                              MaxPower, this, [](GateBehaviour& gate, float value) { gate.MaxPower = value; },
                              "Set the gate maximum power", "Maximum power");
                        }});
  ContextMenuButton& mode = AddContextMenuButton(
      this, {"toggleGateTriggerBehaviour",
             [this] { return DoubleTrigger ? "Single trigger gate" : "Double trigger gate"; },
             "Toggle gate behaviour.", [this] { DoubleTrigger = !DoubleTrigger; }});
  mode.LabelWhenMultipleAreSelected = "Toggle gate behaviour";
}

void GateBehaviour::SetThreshold(float percent) {
  ThresholdPercentage = Clamp(percent, 0, 100) / 100;
  if (enabled) PhysicalBehaviour->PlayClipOnce(Tick);
}

void GateBehaviour::OnFrame() {
  game::PhysicalBehaviour& body = *PhysicalBehaviour;
  // A charge of 30 against 100 gives 0.3, which a threshold of 0.5 keeps closed. Equality opens,
  // so a threshold of 0 opens without charge. With a maximum of 0, no charge gives NaN and any
  // positive charge gives infinity, which opens.
  const float ratio = body.Charge() / MaxPower;
  const bool open = ratio >= ThresholdPercentage;  // false for NaN
  if (PassthroughLight) PassthroughLight->enabled = open;

  if (open) {
    // Must come before the resend below, or the signal would meet wires that are still stopped.
    body.ActivationPropagationDelay = kOpenDelay;
    if (Passthrough) return;
  } else if (!Passthrough || !DoubleTrigger) {
    Passthrough = false;
    body.ActivationPropagationDelay = kClosedDelay;
    return;
  }

  ResendHeldChannels();
  Passthrough = open;
  // Only now, after the closing signal of a double-triggered gate has left under the open delay.
  if (!open) body.ActivationPropagationDelay = kClosedDelay;
}

void GateBehaviour::ResendHeldChannels() {
  const Ref<GameObject> root = object->Root();
  for (uint16_t channel : ActivationPropagation::AllChannels)
    if (PhysicalBehaviour->IsBeingUsedContinuously(channel))
      BroadcastRequired<msg::IsolatedActivation>(object, ActivationPropagation::FromSource(root, channel));
}

void GateBehaviour::OnBeforeDraw() {
  if (!enabled) return;
  if (Cursor)
    Cursor->object->SetLocalPosition(cursorStartPos + Vec2(Snap(ThresholdPercentage * CursorMaxDistance), 0));
  if (!PowerLevelBar) return;
  // A maximum of 0 or less has no scale to show the charge on.
  const float charge = PhysicalBehaviour->Charge();
  const float length = MaxPower > 0 ? Snap(barSize.x * Clamp(charge, 0, MaxPower) / MaxPower) : 0;
  const Ref<GameObject> bar = PowerLevelBar->object;
  // Shifting by half the lost length keeps the left end in place: a bar 1 long at 40 of 100
  // shrinks to 0.4 and moves by -0.3.
  bar->SetLocalScale({length, barSize.y});
  bar->SetLocalPosition({barStartPos.x + (1 - length / barSize.x) * (-0.5f * barSize.x), barStartPos.y});
}

void GateBehaviour::OnEnable() {
  if (PowerLevelBar) PowerLevelBar->enabled = true;
}

// Also as it is destroyed, when its parts may have gone first.
void GateBehaviour::OnDisable() {
  // A gate that is switched off must not leave the wires stopped.
  if (PhysicalBehaviour) PhysicalBehaviour->ActivationPropagationDelay = kOpenDelay;
  if (PowerLevelBar) PowerLevelBar->enabled = false;
  if (PassthroughLight) PassthroughLight->enabled = false;
}

}  // namespace game
