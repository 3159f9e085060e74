/*
 * Owns the one SDL window, its OpenGL ES context and the settings around them, all held in a
 * single state object. With a visible window, Open creates everything at once; headless,
 * RequireGraphics does so on first use, and the other functions answer from the stored state.
 * PumpEvents renews the measured size and passes events to the input layer, while WaitForNextFrame
 * paces the loop and measures its time. Close takes everything down and returns the state to its
 * defaults.
 */
#include "engine/platform/window.h"

#include <SDL.h>
#include <fmt/format.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <thread>

#include "engine/input/events.h"
#include "engine/input/sdl_events.h"

namespace engine::window {
namespace {

using Clock = std::chrono::steady_clock;

constexpr int kMinWidth = 640;
constexpr int kMinHeight = 360;
// Vertical sync does not hold back a window that draws nothing.
constexpr int kMinimisedFrameRate = 30;

struct State {
  Options options;
  // The default size holds until Open, so Width and Height are never zero.
  int width = Options().width;
  int height = Options().height;
  bool videoStarted = false;
  SDL_Window* handle = nullptr;
  SDL_GLContext context = nullptr;
  SDL_Cursor* cursor = nullptr;
  bool cursorVisible = true;
  Mode mode = Mode::Windowed;
  bool closeRequested = false;
  bool vsync = true;
  int targetFrameRate = 0;
  int qualityLevel = 0;
  Clock::time_point lastFrame;
  Clock::time_point frameDue;
  std::string headlessClipboard;
};

State state;

// To be called right after the SDL call that failed, as a later one may replace the error text.
[[noreturn]] void Fail(const char* what) {
  throw GraphicsUnavailable(fmt::format("{} ({})", what, SDL_GetError()));
}

constexpr const char* kNoGraphics =
    "The game needs OpenGL ES 3, which this system's graphics driver does not offer";

void StartVideo() {
  if (state.videoStarted) return;
  // The override priority wins over a driver named in the environment. Close resets the hint.
  if (IsHeadless()) SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
  // SDL would turn an interrupt or terminate signal into a quit event. Headless, PumpEvents reads
  // no events, so the signals must keep their usual effect.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, IsHeadless() ? "1" : "0");
  // The input layer lets the mouse and the touch screen stand in for each other by its own rules.
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  // Keeps SDL from asking an X11 window manager to switch off compositing for this window.
  SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) Fail("The game cannot open the display");
  // Set before the check below, so that Close shuts the subsystem down even if that check throws.
  state.videoStarted = true;

  // Left to itself, SDL falls back on a driver that shows nothing, and the game would run unseen.
  const bool unseen = std::string_view(SDL_GetCurrentVideoDriver()) == "offscreen";
  if (unseen && !SDL_GetHint(SDL_HINT_VIDEODRIVER))
    throw GraphicsUnavailable("The game cannot find a display");

  // These attributes count only for windows and contexts made afterwards, so they must be set
  // before CreateHandle.
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
  for (const SDL_GLattr colour : {SDL_GL_RED_SIZE, SDL_GL_GREEN_SIZE, SDL_GL_BLUE_SIZE})
    SDL_GL_SetAttribute(colour, 8);
  // SDL would otherwise ask for a depth buffer by default.
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
}

SDL_Window* CreateHandle() {
  // SDL takes this size in points. For a visible window, Open then replaces the stored size with
  // the measured pixels.
  SDL_Window* handle = SDL_CreateWindow(state.options.title.c_str(), SDL_WINDOWPOS_CENTERED,
                                        SDL_WINDOWPOS_CENTERED, state.width, state.height,
                                        SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!handle) Fail(kNoGraphics);
  return handle;
}

void MeasurePicture() {
  SDL_GL_GetDrawableSize(state.handle, &state.width, &state.height);
  // At least one pixel each way, so that sizes can be divided by.
  state.width = std::max(state.width, 1);
  state.height = std::max(state.height, 1);
}

// A window of 800 by 450 points with a picture of 1600 by 900 pixels gives 2 each way. It relies
// on the size from MeasurePicture being current.
Vec2 PixelsPerPoint() {
  int width = 0;
  int height = 0;
  SDL_GetWindowSize(state.handle, &width, &height);
  return Size() / Vec2(std::max(width, 1), std::max(height, 1));
}

// SDL gives a negative index on failure; the first display is used then.
int Display() { return std::max(SDL_GetWindowDisplayIndex(state.handle), 0); }

void ResizeHeadless(int width, int height) {
  state.width = width;
  state.height = height;
  if (!state.context) return;
  // An off-screen surface keeps the size it was made with, so the context moves to a new one.
  SDL_Window* old = std::exchange(state.handle, CreateHandle());
  // The context moves to the new window before the old one is destroyed, so it is not left bound
  // to a surface that is gone.
  SDL_GL_MakeCurrent(state.handle, state.context);
  SDL_DestroyWindow(old);
}

void ReplaceCursor(SDL_Cursor* cursor) {
  // The new cursor is set before the old one is freed. The default has to be named, as SDL takes
  // null as a request to redraw the current one.
  SDL_SetCursor(cursor ? cursor : SDL_GetDefaultCursor());
  SDL_FreeCursor(std::exchange(state.cursor, cursor));
}

}  // namespace

void Open(const Options& options) {
  // This also resets the settings, so the frame rate cap, mode and vertical sync of an earlier
  // window do not carry over.
  Close();
  state.options = options;
  state.width = options.width;
  state.height = options.height;
  if (!IsHeadless()) {
    RequireGraphics();
    // A window asked for at 320 by 200 may stay that small: the minimum becomes min(640, 320) by
    // min(360, 200).
    SDL_SetWindowMinimumSize(state.handle, std::min(kMinWidth, options.width),
                             std::min(kMinHeight, options.height));
    // SDL can start with text input on, which would let an input method take keys before
    // StartTextInput is called.
    SDL_StopTextInput();
    SetVSync(state.vsync);
    MeasurePicture();
  }
  // Without this the first frame would be timed from the clock's epoch.
  state.lastFrame = state.frameDue = Clock::now();
}

void Close() {
  // Each part is checked by itself, so this also works before Open and after an Open that failed
  // halfway. The order is the reverse of creation.
  if (state.cursor) ReplaceCursor(nullptr);
  if (state.context) SDL_GL_DeleteContext(state.context);
  if (state.handle) SDL_DestroyWindow(state.handle);
  if (state.videoStarted) SDL_QuitSubSystem(SDL_INIT_VIDEO);
  // Otherwise the off-screen driver of a headless run would also be forced on a visible window
  // opened later.
  SDL_ResetHint(SDL_HINT_VIDEODRIVER);
  // Headless is the default, so after this the functions no longer reach for the destroyed window.
  state = {};
}

bool IsHeadless() { return state.options.headless; }

void RequireGraphics() {
  if (state.context) return;
  StartVideo();
  // A window left over from a failed attempt to make the context is used again. Creating the
  // context also makes it current.
  if (!state.handle) state.handle = CreateHandle();
  state.context = SDL_GL_CreateContext(state.handle);
  if (!state.context) Fail(kNoGraphics);
}

bool HasGraphics() { return state.context != nullptr; }

void Present() {
  if (!IsHeadless()) SDL_GL_SwapWindow(state.handle);
}

void PumpEvents() {
  if (IsHeadless()) return;
  SDL_PumpEvents();
  // Measured before the events are passed on, as they are posted with this size and scale.
  MeasurePicture();
  const Vec2 pixelsPerPoint = PixelsPerPoint();
  for (SDL_Event event; SDL_PollEvent(&event);) {
    if (event.type == SDL_QUIT) {
      // Only noted, for the caller to act on; it stays set until Close.
      state.closeRequested = true;
    } else if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
      // The release of a held key would go to the window that now has the focus, and the key would
      // seem stuck.
      input::PostReleaseAll();
    } else {
      input::PostSdlEvent(event, Size(), pixelsPerPoint);
    }
  }
}

bool CloseRequested() { return state.closeRequested; }
bool HasFocus() { return IsHeadless() || (SDL_GetWindowFlags(state.handle) & SDL_WINDOW_INPUT_FOCUS) != 0; }
bool IsVisible() { return IsHeadless() || (SDL_GetWindowFlags(state.handle) & SDL_WINDOW_MINIMIZED) == 0; }

int Width() { return state.width; }
int Height() { return state.height; }
Bounds SafeArea() { return {Vec2(0), Size()}; }

float Dpi() {
  float diagonal = 0;
  if (IsHeadless() || SDL_GetDisplayDPI(Display(), &diagonal, nullptr, nullptr) != 0) return 0;
  return diagonal;
}

Mode CurrentMode() { return state.mode; }

void SetMode(Mode mode) {
  const Uint32 flags = mode == Mode::Fullscreen   ? SDL_WINDOW_FULLSCREEN
                       : mode == Mode::Borderless ? SDL_WINDOW_FULLSCREEN_DESKTOP
                                                  : 0;
  // The mode is kept only if SDL accepted it, so CurrentMode does not report a switch that failed.
  if (IsHeadless() || SDL_SetWindowFullscreen(state.handle, flags) == 0) state.mode = mode;
}

void SetResolution(int width, int height) {
  if (width <= 0 || height <= 0) return;
  if (IsHeadless()) return ResizeHeadless(width, height);

  const SDL_DisplayMode wanted = {.w = width, .h = height};
  SDL_DisplayMode closest;
  // The display mode matters to exclusive fullscreen only. It is set in the other modes too, ready
  // for a later switch; if the display has none large enough, the old choice stays.
  if (SDL_GetClosestDisplayMode(Display(), &wanted, &closest))
    SDL_SetWindowDisplayMode(state.handle, &closest);
  if (state.mode == Mode::Windowed) {
    // The size is asked for in pixels but SDL wants points: at a scale of 2, 1600 by 900 becomes
    // 800 by 450.
    const Vec2 points = Vec2(width, height) / PixelsPerPoint();
    SDL_SetWindowSize(state.handle, static_cast<int>(points.x), static_cast<int>(points.y));
  }
}

std::vector<Resolution> Resolutions() {
  // This is the size given to Open, even after SetResolution has changed the current one.
  if (IsHeadless()) return {{state.options.width, state.options.height, 0}};
  std::vector<Resolution> resolutions;
  // SDL lists the largest mode first, so the walk goes backwards.
  for (int index = SDL_GetNumDisplayModes(Display()) - 1; index >= 0; --index) {
    SDL_DisplayMode mode;
    if (SDL_GetDisplayMode(Display(), index, &mode) == 0)
      resolutions.push_back({mode.w, mode.h, mode.refresh_rate});
  }
  return resolutions;
}

bool VSync() { return state.vsync; }

void SetVSync(bool on) {
  state.vsync = on;
  if (!IsHeadless()) SDL_GL_SetSwapInterval(on ? 1 : 0);
}

int TargetFrameRate() { return state.targetFrameRate; }
void SetTargetFrameRate(int framesPerSecond) { state.targetFrameRate = std::max(framesPerSecond, 0); }

int QualityLevel() { return state.qualityLevel; }
void SetQualityLevel(int level) { state.qualityLevel = std::max(level, 0); }

float WaitForNextFrame() {
  // A minimised window is capped whatever the settings. Otherwise vertical sync, when on, leaves
  // the waiting to the buffer swap and the target rate is ignored.
  const int cap = !IsVisible() ? kMinimisedFrameRate : state.vsync ? 0 : state.targetFrameRate;
  if (cap > 0) {
    // Counted from when the last frame was due, so that oversleeping does not lower the rate.
    state.frameDue = std::max(state.frameDue + Clock::duration(std::chrono::seconds(1)) / cap, Clock::now());
    // At a cap of 50 the step is 20 ms: a frame that took 12 sleeps for 8. One that took 30 is due
    // now, so there is no sleep, and later frames are not hurried to catch up.
    std::this_thread::sleep_until(state.frameDue);
  }
  const Clock::time_point now = Clock::now();
  // The time just read becomes the start of the next interval, so the sleep is counted and no time
  // falls between two calls.
  return std::chrono::duration<float>(now - std::exchange(state.lastFrame, now)).count();
}

void SetCursor(std::span<const std::uint8_t> rgba, int width, int height, Vec2 hotSpot) {
  // Starting with a size_t keeps the product from overflowing int. A cursor of 32 by 32 needs 4096
  // bytes. The check comes before the headless return, so wrong sizes throw there as well.
  if (width <= 0 || height <= 0 || rgba.size() != std::size_t{4} * width * height) {
    throw std::invalid_argument("The cursor's pixels do not match its size");
  }
  if (IsHeadless()) return;
  // The surface borrows the pixels rather than copying them, so `rgba` must stay valid until the
  // cursor is made; freeing the surface leaves them alone.
  SDL_Surface* image = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(rgba.data()), width,
                                                          height, 32, width * 4, SDL_PIXELFORMAT_RGBA32);
  ReplaceCursor(SDL_CreateColorCursor(image, static_cast<int>(hotSpot.x), static_cast<int>(hotSpot.y)));
  SDL_FreeSurface(image);
}

void ResetCursor() {
  if (state.cursor) ReplaceCursor(nullptr);
}

void SetCursorVisible(bool visible) {
  state.cursorVisible = visible;
  if (state.videoStarted) SDL_ShowCursor(visible ? SDL_ENABLE : SDL_DISABLE);
}

bool CursorVisible() { return state.cursorVisible; }

std::string ClipboardText() {
  if (IsHeadless()) return state.headlessClipboard;
  // SDL allocates this text, and it has to go back through SDL_free.
  const std::unique_ptr<char, decltype(&SDL_free)> text(SDL_GetClipboardText(), SDL_free);
  return text ? text.get() : "";
}

void SetClipboardText(const std::string& text) {
  if (IsHeadless()) {
    state.headlessClipboard = text;
  } else {
    SDL_SetClipboardText(text.c_str());
  }
}

void StartTextInput(const Bounds& field) {
  if (IsHeadless()) return;
  // `field` counts upwards from the bottom, SDL downwards from the top: in a picture 720 high, a
  // field whose top is at 700 starts at 20. Both results are turned into points.
  const Vec2 topLeft = Vec2(field.min.x, Size().y - field.max.y) / PixelsPerPoint();
  const Vec2 size = field.Size() / PixelsPerPoint();
  SDL_Rect area = {static_cast<int>(topLeft.x), static_cast<int>(topLeft.y), static_cast<int>(size.x),
                   static_cast<int>(size.y)};
  SDL_SetTextInputRect(&area);
  SDL_StartTextInput();
}

void StopTextInput() {
  if (!IsHeadless()) SDL_StopTextInput();
}

void ShowFatalError(const std::string& title, const std::string& message) {
  fmt::print(stderr, "{}: {}\n", title, message);
  // Whoever gave the game a terminal, a pipe or a file reads it there, and a box would only block the exit.
  struct stat output = {};
  // If this fails, the zeroed mode matches neither a pipe nor a file, and the box is shown unless
  // the stream is a terminal.
  fstat(STDERR_FILENO, &output);
  if (isatty(STDERR_FILENO) || S_ISFIFO(output.st_mode) || S_ISREG(output.st_mode)) return;
  SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, title.c_str(), message.c_str(), nullptr);
}

}  // namespace engine::window
