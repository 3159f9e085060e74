#pragma once

#include "core/prelude.h"

namespace engine {
class RectTransform;
}

namespace game {

class MapEditorSelectable;
class ScreenUIEventEmitter;

/// Moves and resizes the map editor's selection with two gizmos of handles in the world.
class MapEditorManipulator : public Component {
 public:
  Ref<GameObject> MoveGizmo;
  Ref<ScreenUIEventEmitter> AllAxisMoveGizmo;
  Ref<ScreenUIEventEmitter> VerticalMoveGizmo;
  Ref<ScreenUIEventEmitter> HorizontalMoveGizmo;
  Ref<GameObject> ResizeGizmo;
  Ref<ScreenUIEventEmitter> TopResizeHandle;
  Ref<ScreenUIEventEmitter> RightResizeHandle;
  Ref<ScreenUIEventEmitter> LeftResizeHandle;
  Ref<ScreenUIEventEmitter> BottomResizeHandle;
  Vec2 CenterOfSelection;
  Vec2 previousMousePos;
  Ref<RectTransform> catalogRect;
  /// Handle thickness per unit of the view's half-height.
  static constexpr float resizeHandleSize = 0.01f;

  void OnSelect(Ref<MapEditorSelectable> selectable);
  void OnDeselect(Ref<MapEditorSelectable> selectable);
  void CalculateSelectionTransform();
  void HandleTranslation();
  void HandleResizing();
  void HandleResizeSingleObject(MapEditorSelectable& selected);

  void OnCreate() override;
  void OnFirstFrame() override;
  void OnAfterFrame() override;

 private:
  Vec2 Delta() const;
  float HandleThickness() const;
};

}  // namespace game
