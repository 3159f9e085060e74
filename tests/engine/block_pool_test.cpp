#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "engine/base/block_pool.h"

namespace engine {
namespace {

// Small blocks keep the plain alignment; from four cache lines on, blocks start on a line.
TEST(BlockPool, HandsOutSeparateBlocksAlignedToTheirSize) {
  for (const size_t size : {40, 255, 256, 600, 1016}) {
    BlockPool pool(size);
    std::vector<std::byte*> blocks;
    // More than the first chunks hold, so that the pool grows while blocks are in use.
    for (int i = 0; i < 100; ++i) {
      auto* block = static_cast<std::byte*>(pool.Allocate());
      std::memset(block, i, size);
      blocks.push_back(block);
      const uintptr_t address = reinterpret_cast<uintptr_t>(block);
      EXPECT_EQ(address % (size >= 256 ? 64 : alignof(std::max_align_t)), 0u) << size << " bytes";
    }
    for (int i = 0; i < 100; ++i)
      for (size_t at = 0; at < size; ++at)
        ASSERT_EQ(blocks[i][at], std::byte(i)) << "a block of " << size << " bytes overlaps another";
    for (std::byte* block : blocks) pool.Free(block);
  }
}

}  // namespace
}  // namespace engine
