#pragma once

#include <string_view>

#include "engine/input/key.h"
#include "engine/math/vector.h"

/// The way in for all input: the window and the playtest harness both post here. Events take effect in order
/// at the start of the next frame; one that would hide an earlier one, such as the release of a key that
/// has only just gone down, waits for the frame after. Positions are window pixels from the bottom left.
namespace engine::input {

/// Also for mouse buttons. Posting a held key as down again is a key repeat.
void PostKey(Key key, bool down);
void PostText(std::string_view utf8);
void PostMouseMove(Vec2 position);
void PostWheel(Vec2 notches);
/// A finger that is down already moves. `finger` is any number that tells it from the others.
void PostTouch(int finger, Vec2 position, bool down);
/// Lets go of every key and cancels every touch, as when the window loses the focus.
void PostReleaseAll();

/// Whether posted events still wait for a frame.
bool HasPendingEvents();

/// Called by the engine at the start of each frame.
void BeginFrame();
/// Forgets all state and all waiting events.
void Reset();

}  // namespace engine::input
