#include "machines/signals/delay_box.h"

#include "core/messages.h"
#include "core/physical/physical_behaviour.h"
#include "core/utils/dialogs.h"
#include "engine/reflect/describe.h"
#include "engine/render/sprite_renderer.h"
#include "frontend/localization/localized_format.h"
#include "interaction/context_menu/context_menu_options.h"
#include "machines/signals/gate.h"

namespace game {
namespace {

constexpr float kDialTurn = 180;  // degrees, for one whole wait

}  // namespace

COMPONENT(DelayBoxBehaviour) {
  type.Saved(FIELDS(DelayModifier, isBusy, t));
  type.Authored(FIELDS(Knob, PhysicalBehaviour, Ding));
  type.Operations(METHODS(SetDelay));
  type.Receives<msg::Use>(&DelayBoxBehaviour::Use);
}

void DelayBoxBehaviour::OnFirstFrame() {
  PhysicalBehaviour->ActivationPropagationDelay = DelayModifier;
  AddContextMenuButton(
      this, {"setDelayBoxDelay", "Set box delay", "Set box delay in seconds", [this] {
               Utils::OpenFloatInputDialog(
                   DelayModifier, this, &DelayBoxBehaviour::SetDelay, "Set box delay",
                   TranslatedFormat("Target delay in seconds from {0}s to {1}s", MinDelay, MaxDelay));
             }});
  if (isBusy) StartRoutine(DoLag());
}

void DelayBoxBehaviour::SetDelay(float seconds) {
  DelayModifier = Clamp(seconds, MinDelay, MaxDelay);
  PhysicalBehaviour->ActivationPropagationDelay = DelayModifier;
}

void DelayBoxBehaviour::OnFrame() { SetKnobAngle(Clamp(t * kDialTurn, 0, kDialTurn)); }

void DelayBoxBehaviour::SetKnobAngle(float degrees) {
  if (Knob) Knob->SetLocalRotation(degrees);
}

// A second signal starts a second dial, which turns it on as fast again: the dial shows, it does not count.
void DelayBoxBehaviour::Use(const ActivationPropagation&) {
  if (!enabled) return;
  t = 0;
  StartRoutine(DoLag());
}

void DelayBoxBehaviour::OnEnable() {
  if (PhysicalBehaviour) PhysicalBehaviour->ActivationPropagationDelay = DelayModifier;
}

// Also as it is destroyed, when its body may have gone first.
void DelayBoxBehaviour::OnDisable() {
  StopAllRoutines();
  if (PhysicalBehaviour) PhysicalBehaviour->ActivationPropagationDelay = GateBehaviour::kOpenDelay;
}

Routine DelayBoxBehaviour::DoLag() {
  isBusy = true;
  SetKnobAngle(0);
  while (t < 1) {
    t += Time::Delta() / PhysicalBehaviour->ActivationPropagationDelay;
    SetKnobAngle(t * kDialTurn);
    co_await NextFrame();
  }
  isBusy = false;
  SetKnobAngle(kDialTurn);
  PhysicalBehaviour->PlayClipOnce(Ding);
}

// ---- Timed gate

COMPONENT(TimedGateBehaviour) {
  type.Authored(FIELDS(GreenLight, RedLight, RedlightSound));
  type.Operations(METHODS(SetDuration));
}

void TimedGateBehaviour::OnCreate() { PhysicalBehaviour->ActivationPropagationDelay = 0; }

void TimedGateBehaviour::OnFirstFrame() {
  ShowOpen(true);
  AddContextMenuButton(
      this,
      {"setTimedGateDuration", "Set timed gate duration", "Set timed gate duration in seconds", [this] {
         Utils::OpenFloatInputDialog(
             DelayModifier, this, &TimedGateBehaviour::SetDuration, "Set timed gate duration",
             TranslatedFormat("Target duration in seconds from {0}s to {1}s", MinDuration, MaxDuration));
       }});
  if (isBusy) StartRoutine(DoLag());
}

void TimedGateBehaviour::SetDuration(float seconds) {
  DelayModifier = Clamp(seconds, MinDuration, MaxDuration);
}

void TimedGateBehaviour::Use(const ActivationPropagation&) {
  if (!enabled || isBusy) return;
  t = 0;
  PhysicalBehaviour->PlayClipOnce(RedlightSound);
  StartRoutine(DoLag());
}

// It goes on closing from where it was.
void TimedGateBehaviour::OnEnable() {
  if (isBusy) StartRoutine(DoLag());
}

// The wires stay as they were: a gate disabled while closed keeps them closed.
void TimedGateBehaviour::OnDisable() { StopAllRoutines(); }

void TimedGateBehaviour::ShowOpen(bool open) {
  if (GreenLight) GreenLight->enabled = open;
  if (RedLight) RedLight->enabled = !open;
}

Routine TimedGateBehaviour::DoLag() {
  SetKnobAngle(0);
  ShowOpen(false);
  isBusy = true;
  // So that the signal which closes it, and any other that reaches its wires this frame, still pass.
  if (PhysicalBehaviour->ActivationPropagationDelay >= 0) co_await EndOfFrame();
  PhysicalBehaviour->ActivationPropagationDelay = GateBehaviour::kClosedDelay;
  while (t < 1) {
    t += Time::Delta() / DelayModifier;
    SetKnobAngle(t * kDialTurn);
    co_await NextFrame();
  }
  ShowOpen(true);
  PhysicalBehaviour->ActivationPropagationDelay = 0;
  isBusy = false;
  SetKnobAngle(kDialTurn);
  PhysicalBehaviour->PlayClipOnce(Ding);
}

}  // namespace game
