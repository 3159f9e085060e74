#pragma once

// These turn the pointer's messages into events that templates can bind.

#include "core/prelude.h"

namespace game {

class UiHoverEventEmitter : public Component {
 public:
  Event<> OnMouseEnter;
  Event<> OnMouseExit;

  void Enter() { OnMouseEnter(); }
  void Exit() { OnMouseExit(); }
};

class UiEventEmitter : public UiHoverEventEmitter {
 public:
  Event<> OnMouseDown;
  Event<> OnMouseUp;
  Event<> OnMouseClick;

  void Down() { OnMouseDown(); }
  void Up() { OnMouseUp(); }
  void Click() { OnMouseClick(); }
};

class OnPointerUpEvent : public Component {
 public:
  Event<> onPointerUp;

  void Up() { onPointerUp(); }
};

/// A selection box that starts over its element, or one inside it, leaves the selection as it is.
class NoDeselectUi : public Component {};

}  // namespace game
