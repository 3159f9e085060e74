#include "engine/base/page_arena.h"

#include <sys/mman.h>

#include <cstdint>
#include <mutex>
#include <new>
#include <unordered_map>
#include <vector>

namespace engine::pages {
namespace {

// The sanitizer can only see the misuse of memory that it handed out itself.
#ifdef __SANITIZE_ADDRESS__
constexpr bool kArena = false;
#else
constexpr bool kArena = true;
#endif

constexpr size_t kCacheLine = 64;
constexpr size_t kLargePage = size_t{2} << 20;
/// Address space reserved at a time. Only the pages that are touched take memory.
constexpr size_t kRegionSize = size_t{64} << 20;

struct Arena {
  std::mutex mutex;
  std::byte* next = nullptr;
  std::byte* end = nullptr;
  std::unordered_map<size_t, std::vector<void*>> freed;  // by rounded size
};

Arena& TheArena() {
  // Left standing at exit, since pools of leftover objects may be freed after static destruction.
  static Arena& arena = *new Arena;
  return arena;
}

size_t Rounded(size_t size) { return (size + kCacheLine - 1) / kCacheLine * kCacheLine; }

/// A mapping of `size` bytes, a multiple of the large page, that starts on a large page.
std::byte* Reserve(size_t size) {
  void* mapped = mmap(nullptr, size + kLargePage, PROT_READ | PROT_WRITE,
                      MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
  if (mapped == MAP_FAILED) throw std::bad_alloc();
  auto* start = static_cast<std::byte*>(mapped);
  const uintptr_t address = reinterpret_cast<uintptr_t>(start);
  std::byte* aligned = start + ((kLargePage - address % kLargePage) % kLargePage);
  if (aligned > start) munmap(start, aligned - start);
  if (std::byte* tail = aligned + size; tail < start + size + kLargePage)
    munmap(tail, start + size + kLargePage - tail);
  // Only a hint: without large pages the memory is still good.
  madvise(aligned, size, MADV_HUGEPAGE);
  return aligned;
}

}  // namespace

void* Allocate(size_t size) {
  if (!kArena) return ::operator new (size, std::align_val_t{kCacheLine});
  size = Rounded(size);
  Arena& arena = TheArena();
  const std::lock_guard lock(arena.mutex);
  if (auto found = arena.freed.find(size); found != arena.freed.end() && !found->second.empty()) {
    void* block = found->second.back();
    found->second.pop_back();
    return block;
  }
  if (size > kRegionSize / 4) return Reserve((size + kLargePage - 1) / kLargePage * kLargePage);
  if (static_cast<size_t>(arena.end - arena.next) < size) {
    arena.next = Reserve(kRegionSize);
    arena.end = arena.next + kRegionSize;
  }
  void* block = arena.next;
  arena.next += size;
  return block;
}

void Free(void* block, size_t size) {
  if (!block) return;
  if (!kArena) return ::operator delete (block, std::align_val_t{kCacheLine});
  size = Rounded(size);
  Arena& arena = TheArena();
  const std::lock_guard lock(arena.mutex);
  if (size > kRegionSize / 4) {
    munmap(block, (size + kLargePage - 1) / kLargePage * kLargePage);
    return;
  }
  arena.freed[size].push_back(block);
}

}  // namespace engine::pages
