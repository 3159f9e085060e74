#include "engine/base/block_pool.h"

#include <algorithm>
#include <new>

#include "engine/base/page_arena.h"

namespace engine {
namespace {

// The sanitizer can only see the misuse of memory that it handed out itself.
#ifdef __SANITIZE_ADDRESS__
constexpr bool kPooling = false;
#else
constexpr bool kPooling = true;
#endif

constexpr size_t kAlignment = alignof(std::max_align_t);
constexpr size_t kCacheLine = 64;
/// From this size on, the space lost to aligning a block on a cache line is worth the lines saved.
constexpr size_t kLineAlignedSize = 4 * kCacheLine;
constexpr size_t kFirstChunkBlocks = 4;
constexpr size_t kChunkDoublings = 6;

}  // namespace

BlockPool::BlockPool(size_t size)
    : alignment(size >= kLineAlignedSize ? kCacheLine : kAlignment),
      blockSize((size + alignment - 1) / alignment * alignment) {}

void* BlockPool::Allocate() {
  if (!kPooling) return ::operator new (blockSize, std::align_val_t{alignment});
  if (!firstFree) {
    const size_t blocks = kFirstChunkBlocks << std::min(chunks.size(), kChunkDoublings);
    const size_t size = blocks * blockSize;
    auto* chunk = static_cast<std::byte*>(pages::Allocate(size));
    chunks.emplace_back(chunk, FreeChunk{size});
    for (size_t i = blocks; i-- > 0;) Free(chunk + i * blockSize);
  }
  void* block = firstFree;
  firstFree = *static_cast<void**>(block);
  return block;
}

void BlockPool::FreeChunk::operator()(std::byte* chunk) const { pages::Free(chunk, size); }

void BlockPool::Free(void* block) {
  if (!kPooling) return ::operator delete (block, std::align_val_t{alignment});
  *static_cast<void**>(block) = firstFree;
  firstFree = block;
}

}  // namespace engine
