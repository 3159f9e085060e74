#pragma once

#include <vector>

#include "core/prelude.h"

namespace game {

/// Asks for a name, and saves the objects under it as a contraption about `origin`.
void OpenSaveDialog(std::vector<Ref<GameObject>> objects, Vec2 origin);

}  // namespace game
