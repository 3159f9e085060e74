/*
 * Registers the marker without members, since only its presence is tested.
 */
#include "state/optout.h"

#include "engine/reflect/describe.h"

namespace game {

COMPONENT(Optout) {}

}  // namespace game
