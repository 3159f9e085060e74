#include "bodies/grip/grip_behaviour.h"

#include "engine/reflect/describe.h"

namespace game {

COMPONENT(GripBehaviour) { type.Runtime(FIELDS(isHolding)); }

}  // namespace game
