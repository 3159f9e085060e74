#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "engine/base/page_arena.h"

namespace engine {
namespace {

// Blocks of any size, from a few bytes to more than a region, start on a line, do not overlap, and a freed
// block is handed out again for the same size.
TEST(PageArena, HandsOutSeparateLineAlignedBlocksAndReusesFreedOnes) {
  const std::vector<size_t> sizes = {8, 64, 1000, 16384, size_t{3} << 20, size_t{40} << 20};
  std::vector<std::byte*> blocks;
  for (size_t i = 0; i < sizes.size(); ++i) {
    auto* block = static_cast<std::byte*>(pages::Allocate(sizes[i]));
    EXPECT_EQ(reinterpret_cast<uintptr_t>(block) % 64, 0u) << sizes[i] << " bytes";
    std::memset(block, static_cast<int>(i + 1), sizes[i]);
    blocks.push_back(block);
  }
  for (size_t i = 0; i < sizes.size(); ++i) {
    EXPECT_EQ(blocks[i][0], std::byte(i + 1)) << "a block of " << sizes[i] << " bytes was overwritten";
    EXPECT_EQ(blocks[i][sizes[i] - 1], std::byte(i + 1))
        << "a block of " << sizes[i] << " bytes was overwritten";
  }

  pages::Free(blocks[2], sizes[2]);
  void* again = pages::Allocate(sizes[2]);
#ifndef __SANITIZE_ADDRESS__  // which hands out memory of its own
  EXPECT_EQ(again, blocks[2]);
#endif
  blocks[2] = static_cast<std::byte*>(again);
  for (size_t i = 0; i < sizes.size(); ++i) pages::Free(blocks[i], sizes[i]);
}

}  // namespace
}  // namespace engine
