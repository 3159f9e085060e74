/*
 * Registers the component with reflection and describes no fields to it.
 */
#include "bodies/liquids/circulation_behaviour.h"

#include "engine/reflect/describe.h"

namespace game {

COMPONENT(CirculationBehaviour) {}

}  // namespace game
