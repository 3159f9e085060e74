#pragma once

#include <cstddef>

namespace engine::pages {

/// Memory for blocks that live long and are walked often, such as the chunks of the component pools. It is
/// taken from the system in large regions that ask for large pages, so that a walk over a big crowd does
/// not wait on the translation of an address for every few components it reads. Blocks start on a cache
/// line. Freed blocks are kept for the next request of the same size. Safe to call from any thread.
void* Allocate(size_t size);
/// `size` is the one that the block was asked for with.
void Free(void* block, size_t size);

}  // namespace engine::pages
