#pragma once

#include <vector>

#include "core/prelude.h"

namespace game {

/// Asks for a name, and saves the objects under it as a contraption about `origin`.
inline void OpenSaveDialog(const std::vector<Ref<GameObject>>&, Vec2) {}

}  // namespace game
