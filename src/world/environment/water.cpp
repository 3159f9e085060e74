#include "world/environment/water.h"

#include "engine/reflect/describe.h"

namespace game {

COMPONENT(WaterBehaviour) {}

}  // namespace game
