#pragma once

#include <vector>

#include "core/prelude.h"
#include "engine/math/bounds.h"

namespace engine {
class Camera;
struct CameraOverlay;
}  // namespace engine

namespace game {

class PhysicalBehaviour;

/// Pans and zooms the camera on its object, follows bodies, and keeps the view near the map.
class CameraControlBehaviour : public Component {
 public:
  float ZoomSpeed = 1;
  float MinZoom = 0.2f;
  float MaxZoom = 1000;
  float KeyboardPanSpeedMultiplier = 4;
  float KeyboardZoomSpeedMultiplier = 10;
  /// The map's bounds. The view's centre may go `Extend` beyond them.
  Bounds BoundingBox{{-5, 2}, {1195, 992}};
  float Extend = 50;

  /// What the camera takes after this frame: half the view's height, and its centre.
  float targetZoom = 0;
  Vec2 targetPos;
  /// Emptied when the player pans.
  std::vector<Ref<PhysicalBehaviour>> CurrentlyFollowing;
  /// Over the last physics step.
  Vec2 MovementDelta;
  /// After the camera has rendered, with a list for shapes to go on top.
  Event<CameraOverlay> PostRender;

  void OnCreate() override;
  void OnPhysicsStep() override;
  void OnFrame() override;
  void OnAfterFrame() override;
  void OnRendered(const CameraOverlay& overlay);

  /// A positive amount zooms in; 1 is a notch of the wheel. Dropped while a dialog or a panel is open.
  void ZoomCamera(float amount, bool cursorAsOrigin);
  /// Of the followed bodies that are left. With none, following ends and the view stays.
  Vec2 GetAveragePosition();
  /// Moves the view at once.
  void JumpTo(Vec2 centre, float zoom);

 private:
  void StartUpright();
  void HandlePointerZoom();
  void HandleDragPan();
  void HandleKeys();
  void GrabWorld();
  Vec2 KeptInBounds(Vec2 position) const { return BoundingBox.Grown(Extend).ClosestPoint(position); }

  Ref<Camera> camera;
  Vec2 oldMousePos;  // where a drag pan began
  Vec2 oldCamPos;
  Vec2 lastPos;
  size_t lastTouchCount = 0;
};

/// On a map: hands its bounds to the camera. Bodies far outside them are removed.
class BoundingBoxBehaviour : public Component {
 public:
  Bounds BoundingBox;
  float Extend = 50;

  void OnFirstFrame() override;
};

}  // namespace game
