#pragma once

#include "bake/sprite/library.h"

namespace bake {

/// Carries out a shape statement. With a `silhouette`, the shape ends where that picture does.
void PaintShape(const Line& line, const Recipe& recipe, const Palette& palette, const Canvas* silhouette,
                Canvas& canvas);

Blend ReadBlend(const Line& line);

}  // namespace bake
