/*
 * Turns a click message into onClick, for the primary button and while the control is usable.
 */
#include "engine/ui/controls/button.h"

#include "engine/reflect/describe.h"

namespace engine {

COMPONENT(Button) {
  type.Authored(FIELDS(onClick));
  type.Receives<msg::PointerClick>(&Button::PointerClick);
}

void Button::PointerClick(const PointerEvent& event) {
  if (event.IsPrimary() && IsUsable()) onClick();
}

}  // namespace engine
