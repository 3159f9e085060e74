/*
 * Registers the projectile component and saves its layers and speed.
 */
#include "weapons/energy/scifi_projectile.h"

#include "engine/reflect/describe.h"

namespace game {

COMPONENT(GenericScifiProjectileBehaviour) { type.Saved(FIELDS(LayersToHit, Speed)); }

}  // namespace game
