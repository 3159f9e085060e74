#pragma once

#include "engine/math/bounds.h"

namespace engine {

/// What a camera sees.
struct View {
  /// The whole target, in its own pixels, from the bottom left.
  static View OfPixels(Vec2 size) {
    return {.centre = size * 0.5f, .pixelSize = size, .bounds = {{0, 0}, size}};
  }

  Vec2 centre;
  /// The direction in the world that points right on the screen.
  Vec2 right{1, 0};
  float pixelsPerUnit = 1;
  Vec2 pixelSize;
  /// Encloses all that is seen, in the world.
  Bounds bounds;
};

}  // namespace engine
