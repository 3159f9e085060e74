#include "weapons/ballistics/shrapnel_emitter.h"

#include "engine/reflect/describe.h"

namespace game {

COMPONENT(GlobalShrapnelEmitter) {}

}  // namespace game
