#pragma once

#include "core/prelude.h"

namespace game {

class HoverboxBehaviour : public Component {};

}  // namespace game
