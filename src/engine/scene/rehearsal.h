#pragma once

#include <span>

#include "engine/scene/game_object.h"

namespace engine {

/// Gives these new trees their first frame and one of each repeating callback at once, so that they take
/// their finished look. Only for copies that are pictured and then destroyed with `DestroyNow`.
void Rehearse(std::span<const Ref<GameObject>> roots);

}  // namespace engine
