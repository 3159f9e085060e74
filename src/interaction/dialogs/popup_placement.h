#pragma once

#include "core/prelude.h"

namespace game {

// For floating panels of the interface. Points are pixels from the bottom left of the screen.

/// Puts the panel's pivot at the point, and then pushes the panel onto the screen.
void PlaceOnScreen(GameObject& panel, Vec2 point);

/// For a panel whose pivot is its top left corner: puts it `gap` canvas units to the right of the point and
/// below it, or on the other side where there is no room.
void PlaceBeside(GameObject& panel, Vec2 point, Vec2 gap);

}  // namespace game
