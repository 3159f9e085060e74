#pragma once

#include "core/prelude.h"

namespace game {

/// Keeps its object out of snapshots. It does not pass to the object's children.
class Optout : public Component {};

}  // namespace game
