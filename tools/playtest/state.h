#pragma once

#include <mutex>
#include <optional>

#include "engine/engine.h"
#include "engine/platform/files.h"
#include "engine/platform/log.h"
#include "playtest/playtest.h"

namespace playtest {

/// In the order of building up: the engine goes first, while its log is still heard.
struct Playtest::State {
  /// Cuts the game off from the machine for as long as it exists.
  explicit State(const Options& options);
  ~State();

  std::optional<engine::TemporaryFolder> temporaryFolder;
  std::filesystem::path dataFolder;
  std::vector<std::string> openedLinks;

  std::mutex logMutex;  // tasks log too
  LogReport log;
  engine::LogListener listener;

  std::optional<engine::Engine> engine;
};

}  // namespace playtest
