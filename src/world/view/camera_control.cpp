#include "world/view/camera_control.h"

#include "core/global.h"
#include "core/physical/physical_behaviour.h"
#include "engine/input/input.h"
#include "engine/platform/window.h"
#include "engine/reflect/describe.h"
#include "engine/render/camera.h"
#include "frontend/mobile/mobile_input_system.h"
#include "frontend/settings/preferences.h"
#include "interaction/dialogs/dialog_box.h"
#include "interaction/input/input_system.h"

namespace game {
namespace {

/// The share of the view's size that one notch of the wheel changes.
constexpr float kZoomPerNotch = 0.1f;
/// The share of the view's height, from its bottom, that an upright screen's view grows about.
constexpr float kUprightFloorLine = 0.125f;

const std::pair<std::string_view, Vec2> kPanKeys[] = {
    {"panLeft", {-1, 0}}, {"panRight", {1, 0}}, {"panUp", {0, 1}}, {"panDown", {0, -1}}};

bool IsBlocked() { return DialogBox::IsAnyDialogboxOpen() || Global::ActiveUiBlock(); }

bool TakesInput() {
  const Vec2 pointer = input::PointerPosition(), screen = window::Size();
  const bool inside = pointer.x > 0 && pointer.y > 0 && pointer.x < screen.x && pointer.y < screen.y;
  return inside && window::HasFocus() && !Global::main->GetPausedMenu() && !IsBlocked() &&
         !Global::main->UILock();
}

}  // namespace

COMPONENT(CameraControlBehaviour) {
  type.Order(-1);  // whatever follows the view sees it where it is drawn
  type.Saved(FIELDS(ZoomSpeed, MinZoom, MaxZoom, KeyboardPanSpeedMultiplier, KeyboardZoomSpeedMultiplier,
                    BoundingBox, Extend));
  type.Runtime(FIELDS(targetZoom, targetPos, CurrentlyFollowing, MovementDelta, PostRender));
  type.Receives<msg::CameraRendered>(&CameraControlBehaviour::OnRendered);
}

void CameraControlBehaviour::OnCreate() {
  camera = object->GetComponent<Camera>();
  JumpTo(object->LocalPosition(), camera->orthographicSize);
  StartUpright();
}

// The scene's view is made for a screen lying down. Held upright, the same screen would show a slice of it no
// wider than a human is tall, and as wide as it shows lying down, mostly the dark above the maps' rooms. So
// it starts as wide as the lying view is tall, which is a room's width with a human a figure in it. It grows
// about the line an eighth of the way up, where the maps' floors lie in it, so that the ground stays in sight
// above the controls.
void CameraControlBehaviour::StartUpright() {
  const Vec2 screen = window::Size();
  if (screen.y <= screen.x || screen.x < 1) return;
  const float lying = camera->orthographicSize;
  const float upright = Clamp(lying * screen.y / screen.x, MinZoom, MaxZoom);
  const Vec2 centre = object->LocalPosition();
  const float floor = centre.y + (2 * kUprightFloorLine - 1) * lying;
  JumpTo({centre.x, floor + (centre.y - floor) * upright / lying}, upright);
}

void CameraControlBehaviour::JumpTo(Vec2 centre, float zoom) {
  targetPos = lastPos = centre;
  targetZoom = camera->orthographicSize = zoom;
  object->SetLocalPosition(centre);
}

void CameraControlBehaviour::OnRendered(const CameraOverlay& overlay) { PostRender(overlay); }

void CameraControlBehaviour::OnPhysicsStep() {
  if (Global::main->Paused()) return;
  MovementDelta = object->LocalPosition() - lastPos;
  lastPos = object->LocalPosition();
}

void CameraControlBehaviour::OnFrame() {
  if (Global::main->Paused()) MovementDelta = {};
}

void CameraControlBehaviour::OnAfterFrame() {
  if (!CurrentlyFollowing.empty()) targetPos = GetAveragePosition();
  camera->orthographicSize = targetZoom = Clamp(targetZoom, MinZoom, MaxZoom);
  object->SetLocalPosition(targetPos);

  if (TakesInput()) {
    HandlePointerZoom();
    HandleDragPan();
    HandleKeys();
  }

  targetZoom = Clamp(targetZoom, MinZoom, MaxZoom);
  object->SetLocalPosition(KeptInBounds(object->LocalPosition()));
}

void CameraControlBehaviour::HandlePointerZoom() {
  if (input::Wheel().y != 0) ZoomCamera(input::Wheel().y, true);
  const Ref<MobileInputSystem> gestures = MobileInputSystem::main;
  if (gestures && input::IsTouchMode() && gestures->ScrollDelta != 0) ZoomCamera(gestures->ScrollDelta, true);
}

void CameraControlBehaviour::GrabWorld() {
  oldMousePos = Global::main->MousePosition;
  oldCamPos = object->LocalPosition();
}

void CameraControlBehaviour::HandleDragPan() {
  // The pointer may jump when a finger is added or lifted; the view must not.
  const size_t touchCount = input::Touches().size();
  if (std::exchange(lastTouchCount, touchCount) != touchCount) GrabWorld();

  const Ref<MobileInputSystem> gestures = MobileInputSystem::main;
  if (InputSystem::Down("pan") || (gestures && gestures->PanDown())) {
    GrabWorld();
    CurrentlyFollowing.clear();
  }
  if (InputSystem::Held("pan") || (gestures && gestures->PanHeld())) {
    object->SetLocalPosition(oldCamPos);
    targetPos = oldCamPos + oldMousePos - camera->ScreenToWorld(input::PointerPosition());
    object->SetLocalPosition(targetPos);
  }
}

void CameraControlBehaviour::HandleKeys() {
  const float panStep = KeyboardPanSpeedMultiplier * targetZoom * Time::RealDelta();
  for (const auto& [action, direction] : kPanKeys) {
    if (!InputSystem::Held(action)) continue;
    CurrentlyFollowing.clear();
    targetPos = KeptInBounds(targetPos + direction * panStep);
  }

  const float zoomStep = KeyboardZoomSpeedMultiplier * Time::RealDelta();
  if (InputSystem::Held("zoomIn")) ZoomCamera(zoomStep, false);
  if (InputSystem::Held("zoomOut")) ZoomCamera(-zoomStep, false);
}

void CameraControlBehaviour::ZoomCamera(float amount, bool cursorAsOrigin) {
  if (IsBlocked()) return;
  const float share = ZoomSpeed * amount * kZoomPerNotch * UserPreferenceManager::Current().ZoomSensitivity;
  targetZoom -= share * camera->orthographicSize;
  if (cursorAsOrigin && targetZoom > MinZoom && targetZoom < MaxZoom)
    targetPos += (Global::main->MousePosition - object->LocalPosition()) * share;
}

Vec2 CameraControlBehaviour::GetAveragePosition() {
  Vec2 sum;
  float count = 0;
  for (const Ref<PhysicalBehaviour> body : CurrentlyFollowing) {
    if (!body || body->isDisintegrated) continue;
    sum += body->object->Position();
    ++count;
  }
  if (count > 0) return sum / count;
  CurrentlyFollowing.clear();
  return targetPos;
}

COMPONENT(BoundingBoxBehaviour) { type.Saved(FIELDS(BoundingBox, Extend)); }

void BoundingBoxBehaviour::OnFirstFrame() {
  Global::main->CameraControlBehaviour->BoundingBox = BoundingBox;
  Global::main->CameraControlBehaviour->Extend = Extend;
}

}  // namespace game
