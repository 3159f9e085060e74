#pragma once

#include <cstddef>
#include <memory>
#include <vector>

namespace engine {

/// Hands out blocks of one size that lie side by side, and reuses the freed ones.
class BlockPool {
 public:
  explicit BlockPool(size_t size);

  void* Allocate();
  void Free(void* block);

 private:
  size_t blockSize;
  void* firstFree = nullptr;
  std::vector<std::unique_ptr<std::byte[]>> chunks;
};

}  // namespace engine
