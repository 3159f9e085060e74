#pragma once

// What nearly every header of the game starts from. The game speaks the engine's names unqualified.

#include "engine/base/ordered_map.h"
#include "engine/base/service.h"
#include "engine/math/curve.h"
#include "engine/math/random.h"
#include "engine/platform/log.h"
#include "engine/scene/scene.h"
#include "engine/scene/time.h"

namespace engine::msg {}

namespace game {

using namespace engine;

namespace msg {
using namespace engine::msg;
}

}  // namespace game
