/*
 * Holds a number within two limits and shows it as a share of the track. Pointer positions become
 * shares, then values through SetValue, which also takes in changed limits, redraws and raises the
 * event on a change.
 */
#include "engine/ui/controls/slider.h"

#include "engine/reflect/describe.h"

namespace engine {

COMPONENT(Slider) {
  // The value comes before the event, so that a copy being made raises nothing.
  type.Authored(ACCESSORS(MinValue, MaxValue, WholeNumbers, Value));
  type.Authored(FIELDS(fill, handle, onValueChanged));
  type.Operations(METHODS(SetValue));
  type.Receives<msg::PointerDrag>(&Slider::PointerDrag);
}

void Slider::SetMinValue(float limit) {
  minValue = limit;
  SetValue(value);
}

void Slider::SetMaxValue(float limit) {
  maxValue = limit;
  SetValue(value);
}

void Slider::SetWholeNumbers(bool whole) {
  wholeNumbers = whole;
  SetValue(value);
}

void Slider::SetValue(float wanted) {
  // A template may state the value before the limits.
  if (object->IsTemplate()) {
    value = wanted;
    return;
  }
  if (std::isnan(wanted)) return;
  const float allowed = Clamp(wholeNumbers ? Round(wanted) : wanted, minValue, maxValue);
  const bool changed = std::exchange(value, allowed) != allowed;
  // Even an unchanged value may need it: 5 of 0 to 10 lies at 0.5, and at 0.25 once the maximum is
  // 20.
  Show();
  if (changed) onValueChanged(allowed);
}

void Slider::OnEnable() {
  Selectable::OnEnable();
  Show();
}

void Slider::OnPointerDown(const PointerEvent& event) {
  const bool onHandle = handle && handle->ScreenBounds().Contains(event.position);
  // Taking the handle off centre must not make it jump, so that distance is subtracted in
  // PointerDrag; a press elsewhere moves the value there at once.
  grip = onHandle ? ShareAt(event.position) - Share() : 0;
  if (!onHandle) PointerDrag(event);
}

void Slider::PointerDrag(const PointerEvent& event) {
  if (IsUsable()) SetValue(Lerp(minValue, maxValue, ShareAt(event.position) - grip));
}

float Slider::ShareAt(Vec2 position) const {
  const RectTransform& track = handle && handle->ParentRect() ? *handle->ParentRect() : Rect();
  return (track.object->InverseTransformPoint(position).x - track.Area().min.x) / Max(track.Width(), 1);
}

void Slider::Show() {
  if (fill) fill->SetAnchor(Anchor::Between({0, 0}, {Share(), 1}));
  if (!handle) return;
  Anchor place = handle->Anchor();
  // The vertical anchor stays as authored.
  place.min.x = place.max.x = Share();
  handle->SetAnchor(place);
}

}  // namespace engine
