#pragma once

#include "core/prelude.h"

namespace engine {
class Rigidbody;
}

namespace game {

class PhysicalBehaviour;

/// The base of every tool and power. The tool controller adds one to its own object when it is first chosen,
/// and keeps it from then on.
class ToolBehaviour : public Component {
 public:
  /// The body that was pressed; none after a press on empty space. The controller sets and clears it.
  Ref<PhysicalBehaviour> ActiveSingleSelected;
  /// The dragger: the rigid body on the controller's object.
  Ref<engine::Rigidbody> Rigidbody;

  /// Whether it wants the presses on empty space, which otherwise pan the view or draw a selection box.
  virtual bool UsesEmptyDrag() const { return true; }

  virtual void OnToolChosen() {}
  /// Always followed by `OnDeselect`.
  virtual void OnToolUnchosen() {}
  /// The drag action went down.
  virtual void OnSelect() {}
  /// In the frame of the press and each one after it, unless the interface has the input.
  virtual void OnHold() {}
  /// In each physics step while the drag action is held, wherever it was pressed and whatever is open.
  virtual void OnFixedHold() {}
  /// The press ended or is being replaced. It also comes in every frame in which nothing is pressed.
  virtual void OnDeselect() {}
};

/// Keeps the drag tool from picking up its body.
class Undraggable final : public Component {};

}  // namespace game
