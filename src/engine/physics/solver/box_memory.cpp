// Box2D takes all its memory through these two functions. Its library calls them through the dynamic
// linker, so the definitions here stand in for its own. Its bodies, fixtures, contacts and joints come
// from chunks of one size; those lie in the large pages of the page arena, where the solver's walks over
// a big crowd wait less on address translation. Everything else, such as the arrays that each step
// allocates for its islands, comes from the heap as before.

#include <box2d/b2_settings.h>

#include <cstdlib>
#include <new>

#include "engine/base/page_arena.h"

namespace {

/// The size of the chunks that Box2D's small-object allocator carves its objects from.
constexpr size_t kBoxChunk = 16 * 1024;
/// Ahead of each block, its size, since Box2D does not tell it when freeing. A whole line, so that the
/// block starts on one.
constexpr size_t kHeader = 64;

}  // namespace

void* b2Alloc_Default(int32 size) {
  const size_t whole = kHeader + static_cast<size_t>(size);
  auto* block = static_cast<std::byte*>(
      static_cast<size_t>(size) == kBoxChunk ? engine::pages::Allocate(whole) : std::malloc(whole));
  if (!block) throw std::bad_alloc();
  *reinterpret_cast<size_t*>(block) = whole;
  return block + kHeader;
}

void b2Free_Default(void* memory) {
  if (!memory) return;
  std::byte* block = static_cast<std::byte*>(memory) - kHeader;
  const size_t whole = *reinterpret_cast<size_t*>(block);
  if (whole == kHeader + kBoxChunk)
    engine::pages::Free(block, whole);
  else
    std::free(block);
}
