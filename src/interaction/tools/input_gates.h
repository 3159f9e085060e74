#pragma once

namespace game {

/// A dialog, the pause menu, a blocking panel or the editor of a key binding has the input.
bool IsWorldInputBlocked();
/// The same, or the pointer is over the interface.
bool IsPointerBlocked();
/// The "toybox" action came up in this frame, and the environment panel is not there to take it.
bool IsToyboxToggled();

}  // namespace game
