/*
 * Registers the grid's size and its halving flag as saved fields.
 */
#include "world/view/pixel_snap.h"

#include "engine/reflect/describe.h"

namespace game {

COMPONENT(SnapToVanillaPixelPosition) { type.Saved(FIELDS(PixelSize, Half)); }

}  // namespace game
