#include "machines/vehicles/hoverbox.h"

#include "engine/reflect/describe.h"

namespace game {

COMPONENT(HoverboxBehaviour) {}

}  // namespace game
