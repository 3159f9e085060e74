#include "world/view/camera_control.h"

#include "engine/reflect/describe.h"
#include "engine/render/camera.h"

namespace game {

COMPONENT(CameraControlBehaviour) {
  type.Saved(FIELDS(ZoomSpeed, MinZoom, MaxZoom, KeyboardPanSpeedMultiplier, KeyboardZoomSpeedMultiplier,
                    BoundingBox, Extend));
  type.Runtime(FIELDS(targetZoom, targetPos, CurrentlyFollowing, MovementDelta, PostRender));
  type.Receives<msg::CameraRendered>(&CameraControlBehaviour::OnRendered);
}

void CameraControlBehaviour::OnCreate() {
  camera = object->GetComponent<Camera>();
  JumpTo(object->LocalPosition(), camera->orthographicSize);
}

void CameraControlBehaviour::JumpTo(Vec2 centre, float zoom) {
  targetPos = lastPos = centre;
  targetZoom = camera->orthographicSize = zoom;
  object->SetLocalPosition(centre);
}

void CameraControlBehaviour::OnRendered(const CameraOverlay& overlay) { PostRender(overlay); }

void CameraControlBehaviour::OnPhysicsStep() {}
void CameraControlBehaviour::OnFrame() {}
void CameraControlBehaviour::OnAfterFrame() {}

COMPONENT(BoundingBoxBehaviour) { type.Saved(FIELDS(BoundingBox, Extend)); }

void BoundingBoxBehaviour::OnFirstFrame() {
  const auto control = Camera::Main()->object->GetComponent<CameraControlBehaviour>();
  control->BoundingBox = BoundingBox;
  control->Extend = Extend;
}

}  // namespace game
