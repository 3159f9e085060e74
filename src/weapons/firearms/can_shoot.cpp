/*
 * Describes the gun interface to reflection: a muzzle to read and a shot to call.
 */
#include "weapons/firearms/can_shoot.h"

#include "engine/reflect/describe.h"

namespace game {

COMPONENT(CanShoot) {
  type.Runtime(GETTERS(BarrelPosition));
  type.Operations(METHODS(Shoot));
}

}  // namespace game
