#pragma once

#include "engine/math/vector.h"

union SDL_Event;

namespace engine::input {

/// Posts the event if it is input. `windowSize` is in pixels; SDL gives the mouse's position in points.
void PostSdlEvent(const SDL_Event& event, Vec2 windowSize, Vec2 pixelsPerPoint);

}  // namespace engine::input
