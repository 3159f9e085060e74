/*
 * Describes `RemoveWhenModded` to the reflection system, with nothing to list.
 */
#include "mods/modification.h"

#include "engine/reflect/describe.h"

namespace game {

COMPONENT(RemoveWhenModded) {}

}  // namespace game
