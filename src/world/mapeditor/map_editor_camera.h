#pragma once

#include "core/prelude.h"
#include "engine/math/bounds.h"

namespace engine {
class Camera;
}

namespace game {

/// Pans and zooms the map editor's view, and keeps it near the map. On a touch screen a finger that comes
/// down clear of the interface and the manipulator's handles pans it, and two such fingers pinch to zoom.
class MapEditorCameraBehaviour : public Component {
 public:
  float ZoomSpeed = 1;
  float MinZoom = 0.2f;
  float MaxZoom = 1000;
  /// Only its half-extents count: the view's centre may go 30 times that beyond the map.
  Bounds BoundingBox = Bounds::FromCentre({}, {25, 25});
  float KeyboardPanSpeedMultiplier = 4;
  float KeyboardZoomSpeedMultiplier = 10;
  Ref<engine::Camera> Camera;
  Vec2 oldWorldMousePos;
  Vec2 targetPos;
  float targetZoom = 5;

  /// A positive amount zooms in; 1 is a notch of the wheel.
  void ZoomCamera(float amount, bool cursorAsOrigin);

  void OnCreate() override;
  void OnAfterFrame() override;

 private:
  Vec2 PointerInWorld() const;
  void FollowFingers();
  /// Whether the start view has been set beside the catalog yet; see the definition.
  bool FitBesideCatalog();

  bool fingerPans = false;
  bool fittedBesideCatalog = false;
};

}  // namespace game
