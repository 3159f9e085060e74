#pragma once

#include <cstddef>
#include <memory>
#include <new>
#include <vector>

namespace engine {

/// Hands out blocks of one size that lie side by side, and reuses the freed ones. Blocks of a few
/// cache lines or more start on a line, so that reading all of one touches no more lines than it must.
class BlockPool {
 public:
  explicit BlockPool(size_t size);

  void* Allocate();
  void Free(void* block);

 private:
  struct FreeChunk {
    std::align_val_t alignment;
    void operator()(std::byte* chunk) const { ::operator delete[](chunk, alignment); }
  };

  size_t alignment;
  size_t blockSize;
  void* firstFree = nullptr;
  std::vector<std::unique_ptr<std::byte[], FreeChunk>> chunks;
};

}  // namespace engine
