#include "engine/base/block_pool.h"

#include <algorithm>

namespace engine {
namespace {

// The sanitizer can only see the misuse of memory that it handed out itself.
#ifdef __SANITIZE_ADDRESS__
constexpr bool kPooling = false;
#else
constexpr bool kPooling = true;
#endif

constexpr size_t kAlignment = alignof(std::max_align_t);
constexpr size_t kFirstChunkBlocks = 4;
constexpr size_t kChunkDoublings = 6;

}  // namespace

BlockPool::BlockPool(size_t size) : blockSize((size + kAlignment - 1) / kAlignment * kAlignment) {}

void* BlockPool::Allocate() {
  if (!kPooling) return ::operator new(blockSize);
  if (!firstFree) {
    const size_t blocks = kFirstChunkBlocks << std::min(chunks.size(), kChunkDoublings);
    std::byte* chunk = chunks.emplace_back(new std::byte[blocks * blockSize]).get();
    for (size_t i = blocks; i-- > 0;) Free(chunk + i * blockSize);
  }
  void* block = firstFree;
  firstFree = *static_cast<void**>(block);
  return block;
}

void BlockPool::Free(void* block) {
  if (!kPooling) return ::operator delete(block);
  *static_cast<void**>(block) = firstFree;
  firstFree = block;
}

}  // namespace engine
