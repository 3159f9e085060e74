/*
 * Turns a tap over time and shows how far it is open. Signals and the two operations all end in
 * Turn, which replaces a running turn with a new one; that routine moves ValvePosition a frame at
 * a time. The position turns the handle, feeds the display through displayOffset, and is what
 * IsOpen tests.
 */
#include "bodies/liquids/containers/valve.h"

#include <cmath>

#include "core/messages.h"
#include "core/physical/physical_behaviour.h"
#include "engine/audio/audio_clip.h"
#include "engine/reflect/describe.h"
#include "engine/render/renderer.h"
#include "machines/signals/activation_propagation.h"

namespace game {
namespace {

const Symbol kOffset("_Offset");

}  // namespace

COMPONENT(ValveBehaviour) {
  type.Saved(FIELDS(ValvePosition, LastTarget));
  type.Authored(FIELDS(TurnSound, ValveTransform, DisplayRenderer, TurnDuration, MinAngle, MaxAngle,
                       ValveTurnCurve, phys));
  type.Operations(METHODS(OpenValve, CloseValve));
  type.Receives<msg::Use>(&Self::Use);
}
COMPONENT(LiquidPressureValveBehaviour) {}

void ValveBehaviour::OnCreate() {
  if (!phys) phys = PhysicalBehaviour::Of(object);
}

void ValveBehaviour::OnFirstFrame() { SetValveRotationToValue(); }

void ValveBehaviour::OnFrame() {
  BloodContainer::OnFrame();
  displayOffset = ValvePosition;
}

void ValveBehaviour::OnBeforeDraw() {
  if (!DisplayRenderer) return;
  ShaderValues& displayProperties = DisplayRenderer->values;
  displayProperties.SetFloat(kOffset, displayOffset);
}

void ValveBehaviour::Use(const ActivationPropagation& signal) {
  switch (signal.Channel) {
    case ActivationPropagation::Red: return Turn(true);
    case ActivationPropagation::Blue: return Turn(false);
    // Toggles the last target, not the position, so a signal in the middle of a turn reverses it.
    default: return Turn(!LastTarget);
  }
}

void ValveBehaviour::OpenValve() { Turn(true); }
void ValveBehaviour::CloseValve() { Turn(false); }

void ValveBehaviour::Turn(bool open) {
  // Two turns at once would each read the other's position, and neither would ever end.
  turning.Stop();
  turning = StartRoutine(Turning(open));
}

Routine ValveBehaviour::Turning(bool open) {
  LastTarget = open;
  if (phys && TurnSound) phys->PlayClipOnce(TurnSound);
  const float target = open ? 1 : 0;
  // Progress is measured from the end that the turn leaves. With the linear curve, closing from
  // 0.75 starts at 0.25, goes on from where the valve stands, and takes 0.75 of TurnDuration.
  float progress = open ? ValvePosition : 1 - ValvePosition;
  while (!Approximately(ValvePosition, target)) {
    ValvePosition = ValveTurnCurve.Evaluate(open ? progress : 1 - progress);
    SetValveRotationToValue();
    co_await EndOfFrame();
    progress += Time::Delta() / TurnDuration;
  }
  ValvePosition = target;
  SetValveRotationToValue();
}

void ValveBehaviour::SetValveRotationToValue() {
  if (!ValveTransform) return;
  // Takes the shorter way round: from 350 to 10 degrees is +20, and from 0 to 270 is -90.
  float span = std::fmod(MaxAngle - MinAngle, 360.f);
  if (span < 0) span += 360;
  if (span > 180) span -= 360;
  ValveTransform->SetLocalRotation(MinAngle + span * Clamp01(ValvePosition));
}

}  // namespace game
