/*
 * Opens real windows and checks them from outside, by sending desktop commands for the mouse, the
 * keyboard and resizing, and by starting the game in environments where it cannot draw. Input
 * arrives with a delay, so the checks run frames until a condition holds instead of looking once.
 */
#include "engine/platform/window.h"

#include <gmock/gmock.h>

#include <chrono>
#include <thread>

#include "engine/engine.h"
#include "engine/input/input.h"
#include "support/real_window_test.h"

namespace engine {
namespace {

TEST_F(RealWindowTest, AnswersTheMouseTheKeyboardAndResizing) {
  Engine engine({.dataFolders = {host::ProgramFolder() / "data"},
                 .window = {.title = "Under test", .width = 640, .height = 400, .headless = false}});
  // Runs a frame before each look at the condition, so a press that lasts a single frame is still
  // noticed.
  const auto after = [&](auto condition) {
    return Eventually([&] {
      engine.Frame(0.01f, true);
      return condition();
    });
  };

  Desktop({"search", "--sync", "--name", "Under test", "windowfocus", "--sync", "mousemove", "--window", "%1",
           "100", "50"});
  // Desktop coordinates count down from the top and the engine's count up from the bottom, so 50
  // in a window 400 high becomes 350.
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

TEST_F(RealWindowTest, DrawsNoMoreFramesThanItsCapAllows) {
  Engine engine({.dataFolders = {host::ProgramFolder() / "data"},
                 .window = {.title = "Under test", .width = 320, .height = 200, .headless = false}});
  // With vertical sync on, the display's own rate could hide a cap that does not work.
  window::SetVSync(false);
  window::SetTargetFrameRate(30);
  // Uses up the wait that belongs to the time before the measurement.
  window::WaitForNextFrame();
  const auto start = std::chrono::steady_clock::now();
  int frames = 0;
  while (std::chrono::steady_clock::now() - start < std::chrono::seconds(2)) {
    engine.Frame(window::WaitForNextFrame(), true);
    ++frames;
  }
  // At 30 a second, sixty in two seconds; a busy machine may draw fewer, never more.
  EXPECT_LE(frames, 62);
  // The lower bound shows that the cap slows the loop without stalling it.
  EXPECT_GT(frames, 30);
}

TEST_F(RealWindowTest, TheGameSaysWhyItCannotDraw) {
  EXPECT_THAT(FailureWith({"LIBGL_ALWAYS_SOFTWARE=1", "MESA_GLES_VERSION_OVERRIDE=2.0"}),
              testing::HasSubstr("OpenGL ES 3"));
  EXPECT_THAT(FailureWith({"-u", "SDL_VIDEODRIVER", "DISPLAY=", "WAYLAND_DISPLAY=none"}),
              testing::HasSubstr("display"));
}

}  // namespace
}  // namespace engine
