/*
 * Registers a marker without fields: being present is all it does.
 */
#include "core/breakage/debris_component.h"

#include "engine/reflect/describe.h"

namespace game {

COMPONENT(DebrisComponent) {}

}  // namespace game
