#pragma once

#include "engine/ui/pointer.h"

/// Turns the mouse and the touches into the messages of pointer.h, and keeps the focus.
namespace engine::ui {

/// The object of the frontmost graphic that takes the pointer at a point of the screen.
Ref<GameObject> HitTest(Vec2 position);
/// The object that hears of a press on `hit`, if any does.
Ref<GameObject> PressTarget(Ref<GameObject> hit);
/// Whether the mouse, or the first finger, was over the interface when this frame began.
bool IsPointerOver();

/// The object that has the focus. A press gives it to the nearest object that answers WidgetSelected or
/// WidgetDeselected, or to none.
Ref<GameObject> Selected();
/// Null takes the focus away. Does nothing from inside one of the two messages.
void Select(Ref<GameObject> object);

/// For the frame loop.
void DispatchPointerEvents();

}  // namespace engine::ui
