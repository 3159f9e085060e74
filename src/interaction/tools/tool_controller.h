#pragma once

#include <optional>
#include <string_view>

#include "interaction/tools/tool_behaviour.h"
#include "interaction/tools/tool_library.h"

namespace game {

class SelectionController;

struct ToolChangeEventArgs {
  /// The place of the chosen entry in its tab's list.
  int Index = 0;
};

/// The one road from the pointer to the world: it finds what is hovered, hands presses to the current tool,
/// draws box selections and opens the context menu. Its object also carries the dragger's rigid body.
class ToolControllerBehaviour final : public Component {
 public:
  static inline Ref<ToolControllerBehaviour> main;

  /// The layers of the bodies that can be hovered and pressed.
  LayerMask SelectionLayer;
  /// None before the first frame.
  Ref<ToolBehaviour> CurrentTool;
  /// The body under the pointer in this frame, selectable or not.
  Ref<PhysicalBehaviour> currentlyHovering;
  /// After every successful choice, even of the same entry.
  Event<ToolChangeEventArgs> ToolChanged;

  void OnCreate() override;
  void OnFirstFrame() override { SetTool(0, ToolTab::Tools); }
  void OnPhysicsStep() override;
  void OnAfterFrame() override;

  /// A bad index or class is logged, and the previous tool stays current.
  void SetTool(int index, ToolTab tab);
  /// Does nothing if the library has no entry of that class.
  void SetToolByTypeName(std::string_view type);

 private:
  Ref<ToolBehaviour> FindOrAddTool(std::string_view type);
  void ChooseToolByNumberKey();
  void CycleThrough(const ToolLibrary::Tool& parent, ToolTab tab);
  void ActivateHovered() const;
  void SetHovered(Ref<PhysicalBehaviour> body);

  void HandleToolInput();
  void Press();
  void Release();
  void EndHold();
  void EscapeAndDeselect();
  void HandleContextMenu() const;

  void StartBoxSelection();
  void UpdateBoxSelection() const;
  void FinishBoxSelection();

  Ref<SelectionController> selection;
  bool isCurrentlyHolding = false;
  /// The entry whose number key was pressed last, and how far back through its children that key has gone.
  std::string cycledParent;
  size_t childCycleIndex = 0;
  /// In pixels, while a box is being drawn.
  std::optional<Vec2> selectionDragStart;
};

}  // namespace game
