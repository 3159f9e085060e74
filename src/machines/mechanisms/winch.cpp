/*
 * Drives a slider joint by its motor. Each physics step takes the current speed, updates the
 * sounds, stops the motor at a limit it is pushing against and keeps the hook awake, while each
 * frame turns the wheel. Signals change only the battery or the sign of `BaseSpeed`, and the next
 * step picks that up. Limits are kept in metres and reach the joint and the gizmo only through
 * `UpdateWinchLimits`, so it has to run after either of them changes, as the setters see to.
 */
#include "machines/mechanisms/winch.h"

#include <cmath>
#include <string>
#include <vector>

#include "core/messages.h"
#include "core/physical/physical_behaviour.h"
#include "engine/audio/audio_source.h"
#include "engine/base/numbers.h"
#include "engine/physics/joint.h"
#include "engine/reflect/describe.h"
#include "engine/render/shapes/line_renderer.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/input_field.h"
#include "interaction/context_menu/context_menu_options.h"
#include "interaction/dialogs/dialog_box.h"
#include "interaction/dialogs/notifications.h"
#include "interaction/dialogs/ui_sound.h"
#include "interaction/selection/selection_controller.h"
#include "machines/signals/activation_propagation.h"

namespace game {
namespace {

constexpr float kMetresPerUnit = 0.82397f;
constexpr float kMinimumGap = 0.01f;  // metres between the limits
/// Degrees that the wheel turns each second for each unit of speed.
constexpr float kWheelTurn = 0.5f;

}  // namespace

COMPONENT(WinchBehaviour) {
  type.Saved(FIELDS(BaseSpeed, InternalBattery, LowerLimit, UpperLimit));
  type.Authored(FIELDS(Wheel, NegativeSpeedLight, PositiveSpeedLight, PhysicalBehaviour, LimitGizmo,
                       SliderJoint, WinchAudio, StartClip, Loop, EndClip));
  type.Runtime(GETTERS(Speed));
  type.Operations(METHODS(UpdateWinchLimits, SetLights, SetLowerLimit, SetUpperLimit));
  type.Receives<msg::Use>(&WinchBehaviour::Use);
}

float WinchBehaviour::Speed() const {
  const float charge = PhysicalBehaviour ? PhysicalBehaviour->Charge() : 0;
  // The battery and the charge do not add up: the larger counts, up to 20. With `BaseSpeed` 2,
  // battery 5, charge 12 and a mirrored root of scale -1, the result is 2 * 12 * -1 = -24.
  return BaseSpeed * Min(Max(InternalBattery, charge), kMaxPower) * object->Root()->LocalScale().x;
}

void WinchBehaviour::OnCreate() {
  if (SliderJoint) SliderJoint->SetUseMotor(true);
  if (WinchAudio) WinchAudio->clip = Loop;
}

void WinchBehaviour::OnEnable() {
  if (SliderJoint) SliderJoint->SetUseMotor(true);
  SetLights();
}

void WinchBehaviour::OnDisable() {
  if (SliderJoint) SliderJoint->SetUseMotor(false);
  if (WinchAudio) WinchAudio->Stop();
  // Makes the first audible step after enabling count as a start. With the old speed kept,
  // `HandleSound` would see no change and leave the loop stopped above silent.
  previousSpeed = 0;
  SetLights();
}

void WinchBehaviour::OnFirstFrame() {
  if (SliderJoint) {
    // So that the joint starts from the pose that a paste or a load has put the hook in.
    const Ref<Rigidbody> hook = SliderJoint->ConnectedBody();
    SliderJoint->SetConnectedBody(nullptr);
    SliderJoint->SetConnectedBody(hook);
  }
  AddContextMenuButtons();
  UpdateWinchLimits();
  SetLights();
}

void WinchBehaviour::Use(const ActivationPropagation& signal) {
  if (signal.Channel == ActivationPropagation::Red) {
    // Any value other than about 5 switches to 5, so an odd saved one such as 3 turns on first.
    InternalBattery = Approximately(InternalBattery, InternalBatteryPower) ? 0 : InternalBatteryPower;
    return;
  }
  BaseSpeed = -BaseSpeed;
  if (WinchAudio) WinchAudio->PlayOneShot(EndClip);
  SetLights();
}

void WinchBehaviour::UpdateWinchLimits() {
  // The default upper limit of 25 m becomes 25 / 0.82397, about 30.3 units.
  const float lower = LowerLimit / kMetresPerUnit;
  const float upper = UpperLimit / kMetresPerUnit;
  if (SliderJoint) {
    // `Speed` changes sign with the root's scale, so the range has to flip too: 0 to 30.3 becomes
    // -30.3 to 0. Negating swaps the ends, which keeps the lower one first.
    SliderJoint->SetLimits(object->Root()->LocalScale().x >= 0 ? JointLimits{lower, upper}
                                                               : JointLimits{-upper, -lower});
  }
  if (LimitGizmo) LimitGizmo->positions = {{lower, 0}, {upper, 0}};
}

void WinchBehaviour::SetLights() {
  const bool on = enabled && object->IsActive();
  if (PositiveSpeedLight) PositiveSpeedLight->enabled = on && BaseSpeed > 0;
  // A speed of 0 counts as negative here, so one of the two lights is lit whenever the winch is
  // on.
  if (NegativeSpeedLight) NegativeSpeedLight->enabled = on && BaseSpeed <= 0;
}

void WinchBehaviour::SetLowerLimit(float metres) {
  // The other limit never moves; the new one gives way. Asking for 30 under an upper limit of 25
  // gives 24.99.
  LowerLimit = Min(metres, UpperLimit - kMinimumGap);
  UpdateWinchLimits();
}

void WinchBehaviour::SetUpperLimit(float metres) {
  UpperLimit = Max(metres, LowerLimit + kMinimumGap);
  UpdateWinchLimits();
}

void WinchBehaviour::TurnWheel() {
  if (Wheel) Wheel->SetLocalRotation(Wheel->LocalRotation() + Time::Delta() * Speed() * kWheelTurn);
}

void WinchBehaviour::AffectSlider() {
  if (!SliderJoint) return;
  // The motor gets a hundredth of `Speed`, so 24 becomes 0.24 units per second, and `Speed` has to
  // pass 5 to be audible.
  const float speed = Speed() * 0.01f;
  // Has to come before `previousSpeed` is overwritten, since the sounds depend on the step from
  // the old speed to the new.
  HandleSound(speed);
  previousSpeed = speed;
  const LimitState limit = SliderJoint->GetLimitState();
  const bool held =
      (limit == LimitState::AtUpper && speed >= 0) || (limit == LimitState::AtLower && speed < 0);
  // Only a push into the limit is held: at the upper one a speed of 0.24 becomes 0, but -0.24
  // passes, so a reversed winch leaves at once.
  SliderJoint->SetMotorSpeed(held ? 0 : speed);
  // A sleeping body would not follow a change of motor speed.
  if (const Ref<Rigidbody> hook = SliderJoint->ConnectedBody()) hook->WakeUp();
}

void WinchBehaviour::HandleSound(float speed) {
  if (!WinchAudio) return;
  // Only the size of the speed matters: a reversal from 0.24 to -0.24 stays audible, so the loop
  // runs on and `Use` plays the end clip itself.
  if (std::abs(speed) < kAudibleSpeed && std::abs(previousSpeed) > kAudibleSpeed) {
    WinchAudio->Stop();
    WinchAudio->PlayOneShot(EndClip);
  } else if (std::abs(speed) > kAudibleSpeed && std::abs(previousSpeed) < kAudibleSpeed) {
    WinchAudio->PlayOneShot(StartClip);
    // Plays the loop, which `OnCreate` made the source's clip; the start clip sounds over it as a
    // one-shot.
    WinchAudio->Play();
  }
}

void WinchBehaviour::AddContextMenuButtons() {
  ContextMenuButton& lower = AddContextMenuButton(
      this, {"winchSetLower", "Set lower limit", "Set the lower translation limit for the winch",
             [this] { SetLimitFromContextMenu("lower", LowerLimit, &WinchBehaviour::SetLowerLimit); }});
  lower.LabelWhenMultipleAreSelected = "Set lower winch limit";
  ContextMenuButton& upper = AddContextMenuButton(
      this, {"winchSetUpper", "Set upper limit", "Set the upper translation limit for the winch",
             [this] { SetLimitFromContextMenu("upper", UpperLimit, &WinchBehaviour::SetUpperLimit); }});
  upper.LabelWhenMultipleAreSelected = "Set upper winch limit";
}

// With several selected, every winch's button runs: only the first selected winch opens the dialog, for all.
void WinchBehaviour::SetLimitFromContextMenu(std::string_view limit, float start,
                                             std::function<void(WinchBehaviour&, float)> setter) {
  std::vector<Ref<WinchBehaviour>> targets;
  const std::vector<Ref<GameObject>> selected = SelectionController::Main->LiveSceneObjects();
  if (selected.size() > 1) {
    for (Ref<GameObject> chosen : selected)
      if (const Ref<WinchBehaviour> winch = chosen->GetComponent<WinchBehaviour>()) targets.push_back(winch);
    // Comparing roots picks the one winch that goes on to open the dialog. The empty check must
    // come first, as `front` needs an element.
    if (targets.empty() || targets.front()->object->Root() != object->Root()) return;
  } else {
    targets.push_back(this);
  }

  const Ref<DialogBox> dialog =
      DialogBoxManager::TextEntry("Set winch " + std::string(limit) + " limit", "Translation in meters", {});
  // Runs when the button is pressed, after this function has returned, so it holds its own copies
  // of the targets and the setter.
  const auto apply = [dialog, targets, setter] {
    const std::optional<float> metres = ParseFloat(dialog->EnteredText());
    if (!metres || !std::isfinite(*metres)) {
      UISoundBehaviour::Main->Warning();
      NotificationControllerBehaviour::Show("Invalid decimal input for winch limit!");
      return;
    }
    // A winch may have been destroyed while the dialog was open. Each setter clamps against its
    // own winch: a lower limit of 30 gives 24.99 where the upper is 25, and 30 where it is 40.
    for (Ref<WinchBehaviour> winch : targets)
      if (winch) setter(*winch, *metres);
  };
  dialog->Buttons = {{"Apply", true, apply}, {"Cancel"}};
  dialog->InputField->contentType = InputContentType::Decimal;
  dialog->SetEnteredText(FormatFloat(start));
}

}  // namespace game
