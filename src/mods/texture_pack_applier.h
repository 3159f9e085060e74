#pragma once

#include "core/prelude.h"

namespace game {

/// Marks the root of a spawned item as one that texture packs may restyle.
class TexturePackApplier : public Component {};

}  // namespace game
