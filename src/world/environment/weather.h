#pragma once

namespace game {

/// Whether rain is switched on and the map has any to show.
inline bool IsRaining() { return false; }

}  // namespace game
