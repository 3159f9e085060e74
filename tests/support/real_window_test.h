#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "engine/platform/host.h"
#include "engine/platform/log.h"
#include "engine/platform/process.h"

namespace engine {

template <class Condition>
bool Eventually(Condition holds) {
  const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  while (std::chrono::steady_clock::now() < limit) {
    if (holds()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return false;
}

/// Runs against a display server of its own.
class RealWindowTest : public testing::Test {
 protected:
  void SetUp() override {
    // The server picks a free display and prints its number, among its warnings.
    std::string number;
    ASSERT_TRUE(Eventually([&] {
      for (const std::string& line : server.TakeErrorLines()) {
        if (!line.empty() && line.find_first_not_of("0123456789") == std::string::npos) number = line;
      }
      return !number.empty();
    }));
    setenv("DISPLAY", (":" + number).c_str(), 1);
    setenv("SDL_VIDEODRIVER", "x11", 1);
  }

  void TearDown() override {
    unsetenv("DISPLAY");
    unsetenv("SDL_VIDEODRIVER");
    server.Kill();
  }

  static void Desktop(std::vector<std::string> arguments) {
    ASSERT_EQ(ChildProcess({.program = "xdotool", .arguments = std::move(arguments)}).Wait(), 0);
  }

  /// Starts the game with these changes to its environment, and gives its last words.
  static std::string FailureWith(std::vector<std::string> environment) {
    environment.push_back(host::ProgramFolder() / "ragmire");
    ChildProcess game({.program = "env", .arguments = environment, .captureErrors = true});
    EXPECT_EQ(game.Wait(), 1);
    return fmt::to_string(fmt::join(game.TakeErrorLines(), "\n"));
  }

  ChildProcess server{
      {.program = "Xvfb",
       .arguments = {"-displayfd", "2", "-screen", "0", "800x600x24", "-noreset", "-nolisten", "unix"},
       .captureErrors = true}};
};

}  // namespace engine
