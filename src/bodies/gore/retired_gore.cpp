/*
 * Registers two components without listing any fields, operations or messages.
 */
#include "bodies/gore/retired_gore.h"

#include "engine/reflect/describe.h"

namespace game {

COMPONENT(ActivateIfExpandedGore) {}
COMPONENT(GutBehaviour) {}

}  // namespace game
