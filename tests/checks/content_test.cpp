#include <gtest/gtest.h>

#include "playtest/playtest.h"

namespace engine {
namespace {

// The game's content alone: that of the tests is broken in places, on purpose.
TEST(Content, EveryAssetLoadsAndEveryTemplateBuilds) {
  playtest::Playtest game;
  ASSERT_FALSE(ResourcePaths().empty());
  for (const std::string& path : ResourcePaths()) {
    try {
      EXPECT_TRUE(Load<Resource>(path)) << path;
      if (const auto prefab = Load<Prefab>(path)) prefab->Root();
    } catch (const std::exception& failure) {
      ADD_FAILURE() << path << ": " << failure.what();
    }
  }
  for (const std::string& error : game.TakeLog().errors) ADD_FAILURE() << error;
}

}  // namespace
}  // namespace engine
