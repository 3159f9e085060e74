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

/// For a container that is read all over and often, such as the table behind every reference.
template <class T>
struct Allocator {
  using value_type = T;

  Allocator() = default;
  template <class U>
  Allocator(const Allocator<U>& /*other*/) {}

  T* allocate(size_t count) { return static_cast<T*>(Allocate(count * sizeof(T))); }
  void deallocate(T* block, size_t count) { Free(block, count * sizeof(T)); }
  friend bool operator==(const Allocator& /*a*/, const Allocator& /*b*/) { return true; }
};

}  // namespace engine::pages
