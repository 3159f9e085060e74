/*
 * Registers the tracer pool as a component without fields or messages.
 */
#include "weapons/ballistics/bullet_tracer_pool.h"

#include "engine/reflect/describe.h"

namespace game {

COMPONENT(BulletTracerPool) {}

}  // namespace game
