#pragma once

#include <span>

#include "engine/input/key.h"
#include "engine/math/vector.h"

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
  int finger = 0;  // the same for as long as the finger is down
  TouchPhase phase = TouchPhase::Began;
  Vec2 position;
  Vec2 delta;  // since the last frame

  bool IsOver() const { return phase == TouchPhase::Ended || phase == TouchPhase::Canceled; }
};

/// One step of editing text: either a typed character, or a key that went down or repeated.
struct Keystroke {
  char32_t character = 0;  // 0 for a key
  Key key = Key::None;     // None for a character
  bool shift = false;
  bool control = false;
};

/// The keys, the pointer and the touches, as they stand for the whole of the current frame. Positions are
/// window pixels from the bottom left, y up.
///
/// The mouse and the touch screen stand in for each other: the first finger moves the pointer and holds
/// Key::MouseLeft, and the held left button is the first touch, through the frame of its release.
namespace input {

/// Went down in this frame. However quick a press is, it is held for at least one frame.
bool Pressed(Key key);
bool Held(Key key);
/// Went up in this frame.
bool Released(Key key);

Vec2 PointerPosition();
/// Notches turned in this frame; y is positive away from the player, x to the right.
Vec2 Wheel();

/// Oldest first. A touch is listed one last time, as Ended or Canceled, in the frame in which it lifts.
std::span<const Touch> Touches();
/// Whether the last pointer input came from a touch screen. Only then does the platform count as mobile
/// and as having touch support.
bool IsTouchMode();

/// This frame's typing, in order. See window::StartTextInput.
std::span<const Keystroke> Keystrokes();

}  // namespace input
}  // namespace engine
