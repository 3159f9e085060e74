#pragma once

#include "core/prelude.h"

namespace game {

/// Marks what has broken off something. Clearing the mess destroys every object that carries one.
class DebrisComponent : public Component {};

}  // namespace game
