/*
 * Binds each pointer message to the method that raises the matching event, and lists those events
 * as authored fields so that templates can fill them.
 */
#include "interaction/widgets/pointer_relays.h"

#include "engine/reflect/describe.h"
#include "engine/ui/pointer.h"

namespace game {

COMPONENT(UiHoverEventEmitter) {
  type.Authored(FIELDS(OnMouseEnter, OnMouseExit));
  type.Receives<msg::PointerEnter>(&UiHoverEventEmitter::Enter);
  type.Receives<msg::PointerExit>(&UiHoverEventEmitter::Exit);
}

COMPONENT(UiEventEmitter) {
  type.Authored(FIELDS(OnMouseDown, OnMouseUp, OnMouseClick));
  type.Receives<msg::PointerDown>(&UiEventEmitter::Down);
  type.Receives<msg::PointerUp>(&UiEventEmitter::Up);
  type.Receives<msg::PointerClick>(&UiEventEmitter::Click);
}

COMPONENT(OnPointerUpEvent) {
  type.Authored(FIELDS(onPointerUp));
  type.Receives<msg::PointerUp>(&OnPointerUpEvent::Up);
}

// Has no fields and handles no message: its presence on an object is all it tells.
COMPONENT(NoDeselectUi) {}

}  // namespace game
