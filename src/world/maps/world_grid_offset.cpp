/*
 * Lets each map author the offset that its component publishes.
 */
#include "world/maps/world_grid_offset.h"

#include "engine/reflect/describe.h"

namespace game {

COMPONENT(WorldGridOffset) { type.Authored(FIELDS(GridOffset)); }

}  // namespace game
