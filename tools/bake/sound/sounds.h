#pragma once

#include "bake/products.h"

namespace bake {

/// Synthesises the clips of one ".sounds" file. Several files are baked at once, on different threads.
void BakeSounds(const SourceFile& source, Products& products);

}  // namespace bake
