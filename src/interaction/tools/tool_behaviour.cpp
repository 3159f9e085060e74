/*
 * Registers the tool base class and the undraggable marker with reflection.
 */
#include "interaction/tools/tool_behaviour.h"

#include "engine/reflect/describe.h"

namespace game {

COMPONENT(ToolBehaviour) { type.Runtime(FIELDS(ActiveSingleSelected, Rigidbody)); }
COMPONENT(Undraggable) {}

}  // namespace game
