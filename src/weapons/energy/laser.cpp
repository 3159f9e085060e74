#include "weapons/energy/laser.h"

#include "engine/reflect/describe.h"
#include "machines/vehicles/hoverbox.h"

namespace game {

COMPONENT(LaserBehaviour) { type.Runtime(FIELDS(ConnectedEggs, hv)); }

}  // namespace game
