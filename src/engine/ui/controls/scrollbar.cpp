/*
 * Turns pointer positions along the track into a value from 0 to 1, and places the handle by that
 * value and its share of the track. SetValue raises the event; Follow takes over a view's state
 * silently.
 */
#include "engine/ui/controls/scrollbar.h"

#include "engine/reflect/describe.h"

namespace engine {
namespace {

constexpr float kShortestHandle = 48;  // canvas units

}  // namespace

COMPONENT(Scrollbar) {
  type.Authored(FIELDS(axis, handle, onValueChanged));
  type.Runtime(ACCESSORS(Value));
  type.Receives<msg::PointerDrag>(&Scrollbar::PointerDrag);
}

void Scrollbar::SetValue(float wanted) {
  const float allowed = Clamp01(wanted);
  if (std::isnan(allowed) || std::exchange(value, allowed) == allowed) return;
  Show();
  onValueChanged(allowed);
}

void Scrollbar::Follow(float position, float share) {
  value = position;
  // A track of 400 gives a handle share of at least 0.12; on a track under 48 the handle fills it.
  handleShare = Clamp01(Max(share, kShortestHandle / Max(Along(Track().Area().Size(), axis), 1)));
  Show();
}

void Scrollbar::OnEnable() {
  Selectable::OnEnable();
  Show();
}

void Scrollbar::OnPointerDown(const PointerEvent& event) {
  const float pressed = ValueAt(event.position);
  // Values span just the track that the handle leaves free, so the difference is scaled back to a
  // share of the track.
  const bool onHandle = std::abs(pressed - value) * (1 - handleShare) <= handleShare / 2;
  grip = onHandle ? pressed - value : 0;
  PointerDrag(event);
}

void Scrollbar::PointerDrag(const PointerEvent& event) {
  if (IsUsable()) SetValue(ValueAt(event.position) - grip);
}

const RectTransform& Scrollbar::Track() const {
  return handle && handle->ParentRect() ? *handle->ParentRect() : Rect();
}

float Scrollbar::ValueAt(Vec2 position) const {
  const RectTransform& track = Track();
  const float length = Along(track.Area().Size(), axis);
  const float reached = Along(track.object->InverseTransformPoint(position) - track.Area().min, axis);
  // With a track of 400 and a share of 0.25, 50 gives 0, 200 gives 0.5 and 350 gives 1.
  return (reached - length * handleShare / 2) / Max(length * (1 - handleShare), 1);
}

void Scrollbar::Show() {
  if (!handle) return;
  Anchor place = Anchor::Fill();
  Along(place.min, axis) = value * (1 - handleShare);
  Along(place.max, axis) = Along(place.min, axis) + handleShare;
  handle->SetAnchor(place);
}

}  // namespace engine
