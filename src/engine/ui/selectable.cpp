/*
 * Turns pointer and focus messages into a control's state and fades its graphics to the tint of
 * that state. The message handlers change a counter or flag and then call RefreshState, which
 * replaces any running Fade; Fade asks for the tint anew in each frame. Select hands the focus
 * request to the event system, while WidgetSelected and WidgetDeselected keep the flag and call
 * the hooks of derived controls.
 */
#include "engine/ui/selectable.h"

#include "engine/reflect/describe.h"
#include "engine/scene/time.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/graphic.h"

namespace engine {

STRUCT(StateTints) { type.Authored(FIELDS(target, normal, hover, pressed, disabled, selected)); }

COMPONENT(Selectable) {
  type.Authored(FIELDS(tints, fadeDuration));
  type.Authored(ACCESSORS(Interactable));
  type.Operations(METHODS(Select, SetInteractable));
  type.Receives<msg::PointerEnter>(&Selectable::PointerEnter);
  type.Receives<msg::PointerExit>(&Selectable::PointerExit);
  type.Receives<msg::PointerDown>(&Selectable::PointerDown);
  type.Receives<msg::PointerUp>(&Selectable::PointerUp);
  type.Receives<msg::WidgetSelected>(&Selectable::WidgetSelected);
  type.Receives<msg::WidgetDeselected>(&Selectable::WidgetDeselected);
}

void Selectable::SetInteractable(bool value) {
  if (std::exchange(interactable, value) != value) RefreshState();
}

bool Selectable::IsUsable() const {
  if (!interactable || !IsActiveAndEnabled()) return false;
  // The walk starts at the control's own object, so a locked group there or on any ancestor is
  // enough to lock it.
  for (Ref<GameObject> above = object; above; above = above->Parent()) {
    const Ref<CanvasGroup> group = above->GetComponent<CanvasGroup>();
    if (group && group->enabled && !group->Interactable()) return false;
  }
  return true;
}

void Selectable::Select() {
  if (!IsUsable()) return;
  // The event system still names it if it lost the focus on its own.
  if (!selected && ui::Selected() == object) ui::Select(nullptr);
  ui::Select(object);
}

void Selectable::OnEnable() {
  Widget::OnEnable();
  ShowState(1);
}

void Selectable::OnDisable() {
  Widget::OnDisable();
  pointersInside = pointersDown = 0;
  fade.Stop();
  WidgetDeselected();
}

void Selectable::PointerEnter() {
  ++pointersInside;
  RefreshState();
}

void Selectable::PointerExit() {
  // OnDisable zeroes the count, so a late exit could otherwise take it to -1, and the next enter
  // would then show no hover.
  pointersInside = Max(pointersInside - 1, 0);
  RefreshState();
}

void Selectable::PointerDown(const PointerEvent& event) {
  if (!event.IsPrimary() || !IsUsable()) return;
  ++pointersDown;
  Select();
  RefreshState();
  OnPointerDown(event);
}

void Selectable::PointerUp(const PointerEvent& event) {
  // Usability is not tested here: a press counted before the control was locked must still be
  // taken back.
  if (!event.IsPrimary()) return;
  pointersDown = Max(pointersDown - 1, 0);
  RefreshState();
}

void Selectable::WidgetSelected() {
  // The usability test comes first, so a refused focus leaves the flag unset and no unpaired
  // OnDeselect follows.
  if (!IsUsable() || std::exchange(selected, true)) return;
  RefreshState();
  OnSelect();
}

void Selectable::WidgetDeselected() {
  if (!std::exchange(selected, false)) return;
  RefreshState();
  OnDeselect();
}

void Selectable::RefreshState() {
  if (!IsActiveAndEnabled()) return;
  // WidgetDeselected clears the flag before it calls back here, so the second pass gets beyond
  // this line and starts the fade.
  if (selected && !IsUsable()) return WidgetDeselected();
  fade.Stop();
  fade = StartRoutine(Fade());
}

Color Selectable::TintOf(const StateTints& states) const {
  if (!IsUsable()) return states.disabled;
  // The focus tint comes before the pointer tints: where it is set, a focused control shows
  // neither pressed nor hover.
  if (selected && states.selected) return *states.selected;
  if (pointersDown > 0) return states.pressed;
  return pointersInside > 0 ? states.hover : states.normal;
}

Ref<Graphic> Selectable::TargetOf(const StateTints& states) const {
  return states.target.WasSet() ? states.target : object->GetComponent<Graphic>();
}

void Selectable::ShowState(float share) {
  for (const StateTints& states : tints) {
    const Ref<Graphic> target = TargetOf(states);
    if (target) target->tint = share < 1 ? Lerp(target->tint, TintOf(states), share) : TintOf(states);
  }
}

Routine Selectable::Fade() {
  // Each frame covers its share of what is left, so no starting colours have to be kept.
  for (float left = fadeDuration; left > Time::RealDelta(); left -= Time::RealDelta()) {
    // With 0.5 s and frames of 0.125 s the shares are 1/4, 1/3 and 1/2, equal steps of a quarter
    // of the way; the final ShowState(1) covers the last. A duration of 0 skips the loop and shows
    // the tint at once.
    ShowState(Time::RealDelta() / left);
    co_await NextFrame();
  }
  ShowState(1);
}

}  // namespace engine
