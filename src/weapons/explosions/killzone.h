#pragma once

// The circle that shows, in the detail view, how far something reaches.

#include "core/prelude.h"

namespace game {

/// It follows `owner` without taking on its scale, and goes when the owner does.
Ref<GameObject> PlaceKillzone(Ref<GameObject> owner, float radius);
/// Does nothing without a killzone.
void ResizeKillzone(Ref<GameObject> killzone, float radius);

}  // namespace game
