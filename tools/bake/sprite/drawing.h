#pragma once

#include "bake/sprite/library.h"

namespace bake {

/// Carries out a recipe's statements.
Canvas Draw(const Recipe& recipe, Library& library);

/// Whether a statement draws another sprite, named by its first argument.
bool IsStamp(const Line& line);

}  // namespace bake
