#pragma once

#include "engine/math/vector.h"
#include "engine/scene/message.h"
#include "engine/scene/ref.h"

namespace engine {

class GameObject;

/// A finger counts as the primary button.
enum class PointerButton { Primary, Secondary, Middle };

/// What the mouse or one finger did. Positions are pixels from the bottom left of the screen.
struct PointerEvent {
  static constexpr int kMouse = -1;

  /// `kMouse`, or the number of the finger.
  int pointer = kMouse;
  PointerButton button = PointerButton::Primary;
  Vec2 position{0};
  /// Since the last frame.
  Vec2 delta{0};
  Vec2 pressPosition{0};
  /// Notches; y is positive away from the player.
  Vec2 wheel{0};
  /// 2 for the second press of a double click, and so on.
  int clickCount = 0;
  /// The object of the frontmost graphic under the pointer, if there is one.
  Ref<GameObject> hit;

  bool IsPrimary() const { return button == PointerButton::Primary; }
};

namespace msg {

// To the object that is hit and to each of its ancestors.
MESSAGE(PointerEnter, PointerEvent);
MESSAGE(PointerExit, PointerEvent);

// To the nearest object, from the one hit upwards, that answers any of the three. PointerUp follows wherever
// the pointer is let go, or when another object takes it for a drag. It is a click when it is let go over
// the same object, without a drag.
MESSAGE(PointerDown, PointerEvent);
MESSAGE(PointerUp, PointerEvent);
MESSAGE(PointerClick, PointerEvent);

// To the nearest object that answers PointerDrag. Only the primary button drags.
MESSAGE(PointerBeginDrag, PointerEvent);
MESSAGE(PointerDrag, PointerEvent);
MESSAGE(PointerEndDrag, PointerEvent);

/// To the nearest object that answers it.
MESSAGE(PointerScroll, PointerEvent);

// To an object that becomes, or stops being, the selected one.
MESSAGE(WidgetSelected);
MESSAGE(WidgetDeselected);

}  // namespace msg
}  // namespace engine
