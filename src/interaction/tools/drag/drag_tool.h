#pragma once

#include "interaction/tools/drag/paused_drag.h"
#include "interaction/tools/drag/selection_clipboard.h"
#include "interaction/tools/tool_behaviour.h"

namespace engine {
class HingeJoint;
}

namespace game {

/// The tool that a scene starts with. The pressed body hangs by a hinge from the dragger, which is pulled
/// towards the pointer, so that it swings, collides and flies on when let go. While the game is paused the
/// whole selection is moved directly instead. It also copies, pastes, activates and deletes the selection.
class DragTool : public ToolBehaviour {
 public:
  /// The drag tool that was chosen last.
  static inline Ref<DragTool> main;

  static Ref<PhysicalBehaviour> GetHeldObject() { return main ? main->ActiveSingleSelected : nullptr; }
  /// Whether another selected body is an ancestor of this one.
  static bool IsAnyParentSelected(Ref<PhysicalBehaviour> body);
  static bool IsUndraggableInSelection();
  /// Degrees per second at which a turn key starts to turn what is held.
  static float KeyTurnRate();

  bool ShouldSendContinuousUseMessage() const { return shouldSendContinuousUseMessage; }

  void OnCreate() override;
  void OnPhysicsStep() override;
  void OnFrame() override;

  bool UsesEmptyDrag() const override { return false; }
  void OnToolChosen() override;
  void OnToolUnchosen() override;
  void OnSelect() override;
  void OnHold() override;
  void OnFixedHold() override;
  void OnDeselect() override;

 protected:
  /// The share of its velocity that the dragger keeps in each step near the pointer.
  virtual float GetDragFunction() const { return 0.9f; }
  virtual float GetDraggerMassFunction() const;
  /// The dragger's linear and angular drag.
  virtual float DraggerDamping() const { return 150; }
  /// Pulls the dragger towards `target` for one physics step.
  virtual void MoveToMouse(Vec2 target);
  virtual float DragStrengthFunction() const;

  /// The force of the spring between the dragger and a pointer that is `offset` away.
  Vec2 PullFor(Vec2 offset) const;

 private:
  void Attach();
  void Detach();
  void UpdateRotationSpeed();
  void SteerRotation();
  void HandleSelectionKeys();
  void SendContinuousUse() const;

  Ref<HingeJoint> dragJoint;
  Ref<engine::Rigidbody> selectedRigidbody;  // of the last body that could be picked up
  PausedDrag pausedDrag;
  SelectionClipboard clipboard;
  int lastHoldFrame = 0;
  Vec2 pullTarget;
  float rotationSpeed = 1;       // grows for as long as a turn key is held
  bool controlRotation = false;  // once turned, a body keeps its angle for the rest of the hold
  bool isCarrying = false;       // the pressed body could be picked up
  bool isActive = false;
  bool shouldSendContinuousUseMessage = false;
};

/// Pulls every body with the same small force, so that heavy ones lag and fragile ones stay whole.
class GentleDragTool final : public DragTool {
 protected:
  float GetDragFunction() const override { return 0.2f; }
  float GetDraggerMassFunction() const override { return 0.01f; }
  float DraggerDamping() const override { return 15; }
  void MoveToMouse(Vec2 target) override;
  float DragStrengthFunction() const override { return 0.008f; }
};

}  // namespace game
