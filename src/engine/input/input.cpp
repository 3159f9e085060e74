/*
 * Queues posted input and turns it into a state that stands still for one frame. The Post
 * functions only append to one list; BeginFrame clears what belonged to the last frame, then hands
 * the waiting events in order to the Apply overload for their type. An overload returns false when
 * its event would hide something already seen in this frame, and that event and all behind it stay
 * queued. Mouse and fingers share one touch list and Key::MouseLeft, with touchMode telling whose
 * they are.
 */
#include "engine/input/input.h"

#include <utf8proc.h>

#include <algorithm>
#include <bitset>
#include <functional>
#include <variant>
#include <vector>

#include "engine/input/events.h"

namespace engine::input {
namespace {

constexpr std::size_t kKeyCount = static_cast<std::size_t>(Key::MouseForward) + 1;
constexpr int kMouseFinger = 0;

struct KeyEvent {
  Key key;
  bool down;
};
struct CharacterEvent {
  char32_t character;
};
struct MouseMoveEvent {
  Vec2 position;
};
struct WheelEvent {
  Vec2 notches;
};
struct TouchEvent {
  int finger;
  Vec2 position;
  bool down;
};
struct ReleaseAllEvent {};
using Event = std::variant<KeyEvent, CharacterEvent, MouseMoveEvent, WheelEvent, TouchEvent, ReleaseAllEvent>;

struct KeySet {
  std::bitset<kKeyCount> bits;

  // Key codes come from stored files, so any number may be asked for.
  bool Has(Key key) const { return static_cast<std::size_t>(key) < kKeyCount && bits[static_cast<int>(key)]; }
  // Unlike Has, this does not check the range: keys reach it only as constants, from AllKeys, or
  // through PostKey, which drops unknown numbers.
  void Set(Key key, bool on) { bits[static_cast<int>(key)] = on; }
};

struct State {
  std::vector<Event> pending;
  KeySet held;
  KeySet pressed;
  KeySet released;
  Vec2 pointer{};
  Vec2 wheel{};
  /// In touch mode the fingers, otherwise the mouse's left button.
  std::vector<Touch> touches;
  bool touchMode = false;
  std::vector<Keystroke> keystrokes;
};

State state;

bool IsMouseButton(Key key) { return key >= Key::MouseLeft; }
bool HasChanged(Key key) { return Pressed(key) || Released(key); }

// A key already in the wanted state is left alone, so a repeat is not a second press.
void SetKey(Key key, bool down) {
  if (Held(key) == down) return;
  state.held.Set(key, down);
  (down ? state.pressed : state.released).Set(key, true);
}

void Move(Touch& touch, Vec2 position) {
  if (position == touch.position) return;
  touch.delta += position - touch.position;
  touch.position = position;
  if (touch.phase == TouchPhase::Stationary) touch.phase = TouchPhase::Moved;
}

/// Whether the device may drive the pointer now: one in the middle of a drag keeps it.
bool ClaimPointer(bool touchScreen) {
  if (state.touches.empty()) state.touchMode = touchScreen;
  return state.touchMode == touchScreen;
}

// Decides what becomes of a refused pointer event. A touch that is over leaves the list at the
// next BeginFrame, so the event waits for that; while the touches are all still down, it is
// dropped.
bool IsAnyTouchOver() {
  return std::any_of(state.touches.begin(), state.touches.end(), std::mem_fn(&Touch::IsOver));
}

// Each of these returns false if its event has to wait for the next frame.

bool Apply(const KeyEvent& event) {
  const auto [key, down] = event;
  // Down and up of one key posted together take two frames: the down applies now, the up finds the
  // key changed and waits. A repeat changes nothing and passes.
  if (Held(key) != down && HasChanged(key)) return false;

  if (!IsMouseButton(key)) {
    if (down) {
      state.keystrokes.push_back({.key = key,
                                  .shift = Held(Key::LeftShift) || Held(Key::RightShift),
                                  .control = Held(Key::LeftControl) || Held(Key::RightControl)});
    }
    // A modifier must still be held in the frame in which its partner goes down or up.
    if (!down && Held(key) && key >= Key::LeftShift && (state.pressed.bits | state.released.bits).any())
      return false;
  } else if (key == Key::MouseLeft) {
    if (Held(key) == down) return true;
    if (!ClaimPointer(false)) return !IsAnyTouchOver();
    if (down) {
      state.touches.push_back({.finger = kMouseFinger, .position = state.pointer});
    } else {
      // The left button is held and the mouse has the pointer, so the front touch is the mouse's
      // own.
      state.touches.front().phase = TouchPhase::Ended;
    }
  } else if (down) {
    // The answer is ignored: these buttons work even while fingers own the pointer.
    ClaimPointer(false);
  }
  SetKey(key, down);
  return true;
}

bool Apply(const CharacterEvent& event) {
  state.keystrokes.push_back({.character = event.character});
  return true;
}

bool Apply(const MouseMoveEvent& event) {
  // A move to the same spot need not wait for a click to pass. In touch mode it still counts, as
  // it may give the pointer back to the mouse.
  if (!state.touchMode && event.position == state.pointer) return true;
  // A click is seen where it happened.
  if (HasChanged(Key::MouseLeft) || HasChanged(Key::MouseRight)) return false;
  if (!ClaimPointer(false)) return !IsAnyTouchOver();
  state.pointer = event.position;
  if (!state.touches.empty()) Move(state.touches.front(), event.position);
  return true;
}

bool Apply(const WheelEvent& event) {
  ClaimPointer(false);
  state.wheel += event.notches;
  return true;
}

bool Apply(const TouchEvent& event) {
  if (!ClaimPointer(true)) return !IsAnyTouchOver();

  const auto touch = std::find_if(state.touches.begin(), state.touches.end(),
                                  [&](const Touch& other) { return other.finger == event.finger; });
  if (touch == state.touches.end()) {
    if (!event.down) return true;
    // A finished touch has to leave first, so that a new first finger finds the list empty and
    // presses the button again.
    if (IsAnyTouchOver()) return false;
    if (state.touches.empty()) SetKey(Key::MouseLeft, true);
    state.touches.push_back({.finger = event.finger, .position = event.position});
  } else if (touch->phase == TouchPhase::Began || touch->IsOver()) {
    // A new touch shows its starting point for a whole frame before it moves or lifts.
    return false;
  } else {
    Move(*touch, event.position);
    if (!event.down) touch->phase = TouchPhase::Ended;
    // Once the first finger has lifted, a later one moves to the front; the button is already up
    // then, and this does nothing.
    if (!event.down && touch == state.touches.begin()) SetKey(Key::MouseLeft, false);
  }
  return true;
}

bool Apply(const ReleaseAllEvent&) {
  // A key pressed in this frame stays held through it before it is let go.
  if (state.pressed.bits.any()) return false;
  for (const Key key : AllKeys()) SetKey(key, false);
  for (Touch& touch : state.touches) touch.phase = TouchPhase::Canceled;
  return true;
}

}  // namespace

bool Pressed(Key key) { return state.pressed.Has(key); }
bool Held(Key key) { return state.held.Has(key); }
bool Released(Key key) { return state.released.Has(key); }
Vec2 PointerPosition() { return state.pointer; }
Vec2 Wheel() { return state.wheel; }
std::span<const Touch> Touches() { return state.touches; }
bool IsTouchMode() { return state.touchMode; }
std::span<const Keystroke> Keystrokes() { return state.keystrokes; }

void PostKey(Key key, bool down) {
  if (key != Key::None && !KeyName(key).empty()) state.pending.emplace_back(KeyEvent{key, down});
}

void PostText(std::string_view utf8) {
  while (!utf8.empty()) {
    utf8proc_int32_t character = 0;
    const auto length = utf8proc_iterate(reinterpret_cast<const utf8proc_uint8_t*>(utf8.data()),
                                         std::ssize(utf8), &character);
    if (character > 0) state.pending.emplace_back(CharacterEvent{static_cast<char32_t>(character)});
    // An invalid byte gives a negative length and is stepped over alone, so the loop always
    // advances and the rest of the text survives.
    utf8.remove_prefix(std::max<utf8proc_ssize_t>(length, 1));
  }
}

void PostMouseMove(Vec2 position) { state.pending.emplace_back(MouseMoveEvent{position}); }
void PostWheel(Vec2 notches) { state.pending.emplace_back(WheelEvent{notches}); }
void PostTouch(int finger, Vec2 position, bool down) {
  state.pending.emplace_back(TouchEvent{finger, position, down});
}
void PostReleaseAll() { state.pending.emplace_back(ReleaseAllEvent{}); }

bool HasPendingEvents() { return !state.pending.empty(); }

void BeginFrame() {
  state.pressed = state.released = {};
  state.wheel = {};
  state.keystrokes.clear();
  // Finished touches go before the phases are reset, or they would become Stationary and stay
  // listed.
  std::erase_if(state.touches, std::mem_fn(&Touch::IsOver));
  for (Touch& touch : state.touches) {
    touch.phase = TouchPhase::Stationary;
    touch.delta = {};
  }

  auto next = state.pending.begin();
  while (next != state.pending.end() && std::visit([](const auto& event) { return Apply(event); }, *next))
    ++next;
  state.pending.erase(state.pending.begin(), next);

  // Runs after the events, so the pointer follows the oldest finger; when the last one is gone, it
  // stays where that was.
  if (state.touchMode && !state.touches.empty()) state.pointer = state.touches.front().position;
}

void Reset() { state = {}; }

}  // namespace engine::input
