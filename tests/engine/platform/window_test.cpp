#include "engine/platform/window.h"

#include <gmock/gmock.h>

#include <chrono>
#include <thread>

#include "engine/engine.h"
#include "engine/input/input.h"
#include "engine/platform/host.h"
#include "engine/platform/process.h"

namespace engine {
namespace {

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

TEST_F(RealWindowTest, AnswersTheMouseTheKeyboardAndResizing) {
  Engine engine({.dataFolders = {host::ProgramFolder() / "data"},
                 .window = {.title = "Under test", .width = 640, .height = 400, .headless = false}});
  const auto after = [&](auto condition) {
    return Eventually([&] {
      engine.Frame(0.01f, true);
      return condition();
    });
  };

  Desktop({"search", "--sync", "--name", "Under test", "windowfocus", "--sync", "mousemove", "--window", "%1",
           "100", "50"});
  EXPECT_TRUE(after([] { return window::HasFocus() && input::PointerPosition() == Vec2(100, 350); }));
  // SDL takes a click that comes with the focus for the one that gave it.
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  Desktop({"click", "3"});
  EXPECT_TRUE(after([] { return input::Pressed(Key::MouseRight); }));

  Desktop({"key", "shift+f"});
  EXPECT_TRUE(after([] { return input::Pressed(Key::F) && input::Held(Key::LeftShift); }));
  window::StartTextInput({});
  Desktop({"type", "Q"});
  EXPECT_TRUE(
      after([] { return !input::Keystrokes().empty() && input::Keystrokes().back().character == U'Q'; }));

  Desktop({"search", "--name", "Under test", "windowsize", "700", "500"});
  EXPECT_TRUE(after([] { return window::Size() == Vec2(700, 500); }));
}

TEST_F(RealWindowTest, TheGameSaysWhyItCannotDraw) {
  EXPECT_THAT(FailureWith({"LIBGL_ALWAYS_SOFTWARE=1", "MESA_GLES_VERSION_OVERRIDE=2.0"}),
              testing::HasSubstr("OpenGL ES 3"));
  EXPECT_THAT(FailureWith({"-u", "SDL_VIDEODRIVER", "DISPLAY=", "WAYLAND_DISPLAY=none"}),
              testing::HasSubstr("display"));
}

}  // namespace
}  // namespace engine
