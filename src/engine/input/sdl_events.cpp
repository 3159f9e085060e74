/*
 * Turns SDL's events into posts to the input queue. PostSdlEvent picks out the input by event type
 * and brings positions to window pixels from the bottom left. Keys pass through KeyOf, which goes
 * by the printed character and falls back on KeyAt, the key's place; mouse buttons go through
 * ButtonOf. What has no match becomes Key::None, which PostKey drops, so nothing here has to check
 * for it.
 */
#include "engine/input/sdl_events.h"

#include <SDL.h>

#include <utility>

#include "engine/input/events.h"

namespace engine::input {
namespace {

// Holds the keys that KeyAt cannot reach by counting. The two zeros are here because SDL puts 0
// after 9, while Key numbers it before 1.
constexpr std::pair<SDL_Scancode, Key> kKeysByPlace[] = {{SDL_SCANCODE_BACKSPACE, Key::Backspace},
                                                         {SDL_SCANCODE_TAB, Key::Tab},
                                                         {SDL_SCANCODE_RETURN, Key::Enter},
                                                         {SDL_SCANCODE_ESCAPE, Key::Escape},
                                                         {SDL_SCANCODE_SPACE, Key::Space},
                                                         {SDL_SCANCODE_APOSTROPHE, Key::Apostrophe},
                                                         {SDL_SCANCODE_COMMA, Key::Comma},
                                                         {SDL_SCANCODE_MINUS, Key::Minus},
                                                         {SDL_SCANCODE_PERIOD, Key::Period},
                                                         {SDL_SCANCODE_SLASH, Key::Slash},
                                                         {SDL_SCANCODE_SEMICOLON, Key::Semicolon},
                                                         {SDL_SCANCODE_EQUALS, Key::Equals},
                                                         {SDL_SCANCODE_LEFTBRACKET, Key::LeftBracket},
                                                         {SDL_SCANCODE_BACKSLASH, Key::Backslash},
                                                         {SDL_SCANCODE_RIGHTBRACKET, Key::RightBracket},
                                                         {SDL_SCANCODE_GRAVE, Key::Backtick},
                                                         {SDL_SCANCODE_DELETE, Key::Delete},
                                                         {SDL_SCANCODE_INSERT, Key::Insert},
                                                         {SDL_SCANCODE_HOME, Key::Home},
                                                         {SDL_SCANCODE_END, Key::End},
                                                         {SDL_SCANCODE_PAGEUP, Key::PageUp},
                                                         {SDL_SCANCODE_PAGEDOWN, Key::PageDown},
                                                         {SDL_SCANCODE_LEFT, Key::Left},
                                                         {SDL_SCANCODE_RIGHT, Key::Right},
                                                         {SDL_SCANCODE_UP, Key::Up},
                                                         {SDL_SCANCODE_DOWN, Key::Down},
                                                         {SDL_SCANCODE_KP_PERIOD, Key::NumpadPeriod},
                                                         {SDL_SCANCODE_KP_DIVIDE, Key::NumpadDivide},
                                                         {SDL_SCANCODE_KP_MULTIPLY, Key::NumpadMultiply},
                                                         {SDL_SCANCODE_KP_MINUS, Key::NumpadMinus},
                                                         {SDL_SCANCODE_KP_PLUS, Key::NumpadPlus},
                                                         {SDL_SCANCODE_KP_ENTER, Key::NumpadEnter},
                                                         {SDL_SCANCODE_CAPSLOCK, Key::CapsLock},
                                                         {SDL_SCANCODE_NUMLOCKCLEAR, Key::NumLock},
                                                         {SDL_SCANCODE_SCROLLLOCK, Key::ScrollLock},
                                                         {SDL_SCANCODE_PRINTSCREEN, Key::PrintScreen},
                                                         {SDL_SCANCODE_PAUSE, Key::Pause},
                                                         {SDL_SCANCODE_APPLICATION, Key::Menu},
                                                         {SDL_SCANCODE_LSHIFT, Key::LeftShift},
                                                         {SDL_SCANCODE_RSHIFT, Key::RightShift},
                                                         {SDL_SCANCODE_LCTRL, Key::LeftControl},
                                                         {SDL_SCANCODE_RCTRL, Key::RightControl},
                                                         {SDL_SCANCODE_LALT, Key::LeftAlt},
                                                         {SDL_SCANCODE_RALT, Key::RightAlt},
                                                         {SDL_SCANCODE_LGUI, Key::LeftSuper},
                                                         {SDL_SCANCODE_RGUI, Key::RightSuper},
                                                         {SDL_SCANCODE_0, Key::Digit0},
                                                         {SDL_SCANCODE_KP_0, Key::Numpad0}};

// Right only inside a run that both SDL and Key number without gaps; the callers check the range
// first.
Key Offset(Key first, int steps) { return static_cast<Key>(static_cast<int>(first) + steps); }

/// The key that a US keyboard has in this place.
Key KeyAt(SDL_Scancode place) {
  // SDL_SCANCODE_C is two past SDL_SCANCODE_A, so it gives 97 + 2 = 99, Key::C.
  if (place >= SDL_SCANCODE_A && place <= SDL_SCANCODE_Z) return Offset(Key::A, place - SDL_SCANCODE_A);
  if (place >= SDL_SCANCODE_1 && place <= SDL_SCANCODE_9) return Offset(Key::Digit1, place - SDL_SCANCODE_1);
  if (place >= SDL_SCANCODE_F1 && place <= SDL_SCANCODE_F12) return Offset(Key::F1, place - SDL_SCANCODE_F1);
  if (place >= SDL_SCANCODE_KP_1 && place <= SDL_SCANCODE_KP_9)
    return Offset(Key::Numpad1, place - SDL_SCANCODE_KP_1);
  for (const auto& [code, key] : kKeysByPlace) {
    if (code == place) return key;
  }
  return Key::None;
}

/// A key goes by what is printed on it. Where that is nothing we know, as on a Cyrillic layout, and in the
/// number row, which some layouts fill with signs, it goes by its place.
Key KeyOf(const SDL_Keysym& symbol) {
  // Zero closes the range because it follows 9 in SDL's numbering. Without this test, a 4 key that
  // prints an apostrophe, as on a French layout, would turn into Key::Apostrophe instead of
  // Digit4.
  const bool numberRow = symbol.scancode >= SDL_SCANCODE_1 && symbol.scancode <= SDL_SCANCODE_0;
  // SDL gives a printable key as its character, letters in lower case, and Key uses the same ASCII
  // numbers: 'a' is 97, Key::A. So the key in the Q place of a French layout, which prints A, is
  // Key::A.
  const auto printed = static_cast<Key>(symbol.sym);
  // Above 127 the two numberings part: a printed superscript two is character 178, which as a Key
  // would be RightSuper. A symbol of 0 stands for no known character and goes by place as well.
  if (!numberRow && symbol.sym <= SDLK_DELETE && printed != Key::None && !KeyName(printed).empty())
    return printed;
  // Arrows, function keys and the numpad come here too, as SDL's codes for them lie far above 127.
  return KeyAt(symbol.scancode);
}

// Spelled out because the orders differ: SDL numbers the middle button before the right one, Key
// after it.
Key ButtonOf(Uint8 button) {
  switch (button) {
    case SDL_BUTTON_LEFT: return Key::MouseLeft;
    case SDL_BUTTON_RIGHT: return Key::MouseRight;
    case SDL_BUTTON_MIDDLE: return Key::MouseMiddle;
    case SDL_BUTTON_X1: return Key::MouseBack;
    case SDL_BUTTON_X2: return Key::MouseForward;
    default: return Key::None;
  }
}

}  // namespace

void PostSdlEvent(const SDL_Event& event, Vec2 windowSize, Vec2 pixelsPerPoint) {
  const auto moveMouse = [&](int x, int y) {
    // SDL counts y from the top. In a window 1080 pixels high with 2 pixels to a point, y = 100
    // becomes 1080 - 200 = 880.
    PostMouseMove({x * pixelsPerPoint.x, windowSize.y - y * pixelsPerPoint.y});
  };
  switch (event.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP: PostKey(KeyOf(event.key.keysym), event.type == SDL_KEYDOWN); break;
    case SDL_TEXTINPUT: PostText(event.text.text); break;
    case SDL_MOUSEMOTION: moveMouse(event.motion.x, event.motion.y); break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      // The move goes first because a left press starts its touch at the pointer's current
      // position; the other way round, a click could land where the mouse was before.
      moveMouse(event.button.x, event.button.y);
      PostKey(ButtonOf(event.button.button), event.type == SDL_MOUSEBUTTONDOWN);
      break;
    // The precise values keep fractions of a notch, which the whole-number fields lose.
    case SDL_MOUSEWHEEL: PostWheel({event.wheel.preciseX, event.wheel.preciseY}); break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP:
      // A touch pad reports fingers too, but it is a mouse.
      if (SDL_GetTouchDeviceType(event.tfinger.touchId) != SDL_TOUCH_DEVICE_DIRECT) break;
      // Finger positions are fractions of the window from the top left, so they need no factor for
      // points: y = 0.25 in a window 1080 pixels high gives 0.75 * 1080 = 810. Motion is posted as
      // down, so it can also begin a touch for a finger not yet listed.
      PostTouch(static_cast<int>(event.tfinger.fingerId),
                Vec2(event.tfinger.x, 1 - event.tfinger.y) * windowSize, event.type != SDL_FINGERUP);
      break;
    default: break;
  }
}

}  // namespace engine::input
