#pragma once

#include "core/prelude.h"

namespace game {

/// The colour as the player wants to see it: in goreless mode, orange in place of red.
Color Censored(Color colour);

}  // namespace game
