/*
 * Moves and turns interface elements by evaluating a curve at a progress that ends at 1. The
 * two-way animations share one routine, which flips `isOpen` only after its last tick, so every
 * tick reads the state that is being left: a panel that counts as open while it ticks is on its
 * way out. Positions are set from an offset stored at creation and not added to the present one,
 * so repeated runs do not drift.
 */
#include "interaction/widgets/panel_animations.h"

#include "engine/reflect/describe.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/tween.h"
#include "frontend/mobile/device_type.h"

namespace game {
namespace {

constexpr float kArrowMoveSeconds = 1;

Vec2 Along(int axis, float distance) { return {axis == 0 ? distance : 0, axis == 1 ? distance : 0}; }

}  // namespace

COMPONENT(TranslationAnimationUIBehaviour) { type.Authored(FIELDS(DistanceOverTime, Axis, Multiplier)); }

void TranslationAnimationUIBehaviour::OnCreate() { startPos = RectTransform::Of(*object).Offset(); }

void TranslationAnimationUIBehaviour::AnimationTick(float progress) {
  RectTransform::Of(*object).SetOffset(startPos +
                                       Along(Axis, Multiplier * DistanceOverTime.Evaluate(progress)));
}

COMPONENT(TwoWayAnimation) { type.Runtime(FIELDS(isOpen)); }

// Clearing `playing` from elsewhere ends the loop early, yet the tick at 1 still follows, so the
// element lands on its end and the state flips. A `Duration` of 0 skips the loop, and with it the
// division.
Routine TwoWayAnimation::Routine() {
  playing = true;
  for (float elapsed = 0; playing && elapsed < Duration; elapsed += Time::RealDelta()) {
    AnimationTick(elapsed / Duration);
    co_await NextFrame();
  }
  AnimationTick(1);
  playing = false;
  isOpen = !isOpen;
}

COMPONENT(RotateArrow) { type.Authored(FIELDS(DegreeOverTime, Offset, Multiplier)); }

void RotateArrow::AnimationTick(float progress) {
  const float value = DegreeOverTime.Evaluate(progress);
  object->SetLocalRotation(isOpen ? startRotation * value : Offset + Multiplier * value);
}

COMPONENT(HidePanel) {
  type.Authored(FIELDS(AnimationCurve, Axis, Multiplier, Arrow, ArrowOffset, ArrowOffsetIPad));
}

void HidePanel::OnCreate() {
  isOpen = true;
  startPos = RectTransform::Of(*object).Offset();
  if (Arrow) arrowStartPos = Arrow->Offset();
}

Routine HidePanel::Routine() {
  if (Arrow) {
    const bool phone = DeviceTypeChecker::GetDeviceType() == ENUM_Device_Type::Phone;
    const Vec2 target = !isOpen ? arrowStartPos : phone ? ArrowOffset : ArrowOffsetIPad;
    // Runs beside the panel's own routine and takes its own time, whatever `Duration` is. It
    // starts from where the arrow is now, so an arrow caught halfway does not jump.
    StartRoutine(
        Tween(Arrow->Offset(), target, kArrowMoveSeconds, [this](Vec2 at) { Arrow->SetOffset(at); }));
  }
  return TwoWayAnimation::Routine();
}

void HidePanel::AnimationTick(float progress) {
  const float value = AnimationCurve.Evaluate(progress);
  // The way back runs the same curve down from its end value. With a curve from 0 to 1 and a
  // `Multiplier` of 300, a value of 0.25 puts an open panel 75 away and a closing one's return at
  // 225.
  const float away = isOpen ? value : AnimationCurve.Evaluate(1) - value;
  RectTransform::Of(*object).SetOffset(startPos + Along(Axis, Multiplier * away));
}

COMPONENT(RotateUI) { type.Authored(FIELDS(Speed)); }

}  // namespace game
