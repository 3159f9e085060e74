#pragma once

#include <string>

namespace game::Utils {

/// Hands an address to the player's browser. An empty one is ignored, and a failure is logged.
void OpenURL(const std::string& url);

}  // namespace game::Utils
