#pragma once

#include <cstddef>
#include <memory>
#include <vector>

namespace engine {

/// Hands out blocks of one size that lie side by side, and reuses the freed ones. Blocks of a few
/// cache lines or more start on a line, so that reading all of one touches no more lines than it must.
/// The chunks come from the page arena, which asks for large pages.
class BlockPool {
 public:
  explicit BlockPool(size_t size);

  void* Allocate();
  void Free(void* block);

 private:
  struct FreeChunk {
    size_t size;
    void operator()(std::byte* chunk) const;
  };

  size_t alignment;
  size_t blockSize;
  void* firstFree = nullptr;
  std::vector<std::unique_ptr<std::byte[], FreeChunk>> chunks;
};

}  // namespace engine
