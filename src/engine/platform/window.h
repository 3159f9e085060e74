#pragma once

#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/math/bounds.h"
#include "engine/math/vector.h"

/// The game's one window and its OpenGL ES 3 context. Sizes are in pixels of the picture, which on a
/// high-density display are more than the desktop's points. Main thread only.
namespace engine::window {

enum class Mode { Windowed, Borderless, Fullscreen };

struct Resolution {
  int width = 0;
  int height = 0;
  int refreshRate = 0;  // hertz; 0 when unknown
};

struct Options {
  std::string title;
  int width = 1280;
  int height = 720;
  /// Nothing is shown and no real input is read; the context is made off screen, on first use.
  bool headless = true;
};

/// There is no display, or it cannot give an OpenGL ES 3 context. The text is meant for the player.
class GraphicsUnavailable : public std::runtime_error {
 public:
  using runtime_error::runtime_error;
};

/// Throws GraphicsUnavailable, unless headless.
void Open(const Options& options);
/// Destroys the context too: release its objects first.
void Close();
bool IsHeadless();

/// Makes sure that the context exists and is current; cheap once it does. Call it before any GL work.
/// Framebuffer 0 has the window's size, 8 bits a colour, and no depth or stencil. Throws GraphicsUnavailable.
void RequireGraphics();
bool HasGraphics();
/// Shows what was drawn into framebuffer 0.
void Present();

/// Passes what the desktop has sent on to `input`, and takes note of resizing, focus and the close button.
void PumpEvents();
bool CloseRequested();
bool HasFocus();
/// False while minimised, when drawing would be wasted.
bool IsVisible();

int Width();
int Height();
inline Vec2 Size() { return Vec2(Width(), Height()); }
/// The part of the window that nothing covers.
Bounds SafeArea();
/// Pixels per inch; 0 when unknown.
float Dpi();

Mode CurrentMode();
void SetMode(Mode mode);
/// The size of the window, or the display mode in Mode::Fullscreen. Borderless always fills the desktop.
void SetResolution(int width, int height);
/// What the window's display supports, smallest first.
std::vector<Resolution> Resolutions();

bool VSync();
void SetVSync(bool on);
/// The cap on frames per second while vertical sync is off; 0 for none.
int TargetFrameRate();
void SetTargetFrameRate(int framesPerSecond);
/// The graphics quality level that the player chose, from 0 up. The renderer draws one way only, so it is
/// kept for whoever asks.
int QualityLevel();
void SetQualityLevel(int level);
/// Sleeps as long as the cap asks, and returns the real seconds since the last call.
float WaitForNextFrame();

/// `rgba` has four bytes a pixel, top row first; the hot spot counts from the top left.
void SetCursor(std::span<const std::uint8_t> rgba, int width, int height, Vec2 hotSpot);
void ResetCursor();
/// Hides the system's pointer over the window, or shows it again. A new window shows it.
void SetCursorVisible(bool visible);
bool CursorVisible();

std::string ClipboardText();
void SetClipboardText(const std::string& text);

/// Characters are typed only between these two calls, so that an input method does not swallow the game's
/// keys. `field` is where the text appears on screen: the input method puts its candidates next to it.
void StartTextInput(const Bounds& field);
void StopTextInput();

/// Tells the player of a failure that ends the program: on the error output, and in a box if nobody reads
/// that.
void ShowFatalError(const std::string& title, const std::string& message);

}  // namespace engine::window
