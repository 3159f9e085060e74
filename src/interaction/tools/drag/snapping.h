#pragma once

#include "core/prelude.h"

namespace game {

/// Whether the player holds the key for it.
bool IsSnapping();
/// The nearest point of the map's grid of quarter metres.
Vec2 SnapToGrid(Vec2 point);

}  // namespace game
