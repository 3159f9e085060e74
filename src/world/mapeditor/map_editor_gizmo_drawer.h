#pragma once

#include "core/prelude.h"
#include "engine/math/color.h"

namespace engine {
class DrawList;
class Material;
struct CameraOverlay;
}  // namespace engine

namespace game {

class MapEditorSelectable;

/// On the editor's camera: draws the map's bounds and grid, the selected objects' colliders and boxes, and
/// the box of the object under the pointer.
class MapEditorGizmoDrawer : public Component {
 public:
  Ref<GameObject> Manipulator;
  Ref<GameObject> MoveGizmo;
  Asset<Material> fadeInDistance;
  Asset<Material> simpleColored;

  void OnFirstFrame() override;
  void OnRendered(const CameraOverlay& overlay);

  void DrawMapBounds();
  void DrawGrid();
  void DrawTransformGizmoLines();
  void DrawSelectionOutlines();
  void DrawBounds(const MapEditorSelectable& selectable, Color color);
  void DrawLine(Vec2 from, Vec2 to, Color color);

 private:
  DrawList* list = nullptr;
  float lineWidth = 0;  // a screen pixel, in world units
};

}  // namespace game
